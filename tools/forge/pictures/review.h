// Pictures for people: a contact sheet of every generated picture with its
// name, and mock-ups of the loading screen, the menus and the HUD laid out
// at the screen positions the game draws them at.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "catalogue.h"

namespace forge {

void WriteContactSheet(const std::map<std::string, Image>& pictures, const std::vector<PictureRecipe>& order,
                       const std::filesystem::path& file);
void WritePreviews(const std::map<std::string, Image>& pictures, const std::filesystem::path& folder);

}  // namespace forge
