#pragma once

#include <filesystem>
#include <string>

#include "catalogue.h"

namespace forge {

// Renders a track and encodes it to MP3 with the lame program.
void EncodeMusic(const MusicRecipe& track, const std::filesystem::path& dataFolder, const std::string& lame);

}  // namespace forge
