#pragma once

#include <filesystem>
#include <string>

namespace forge {

// The settings a fresh install starts with, in the game's three-line format,
// the music folder being the data folder's own Music.
std::string DefaultPreferences(const std::filesystem::path& dataFolder);
// Writes preferences.txt unless the player already has one.
void WriteDefaultPreferences(const std::filesystem::path& dataFolder);

}  // namespace forge
