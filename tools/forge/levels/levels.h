// The data folder's levels: every shipped course, designed from its recipe,
// and the main-menu level, with their height maps and HUD map pictures.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "designer/designer.h"

namespace forge::levels {

using namespace designer;

// The shipped courses, in the order the level list shows them.
std::vector<CourseRecipe> CourseRecipes();
GeneratedLevel BuildMenuLevel();
std::vector<GeneratedLevel> GenerateLevels();

// The bytes of a picture file in the format its name asks for.
using PictureEncoder = std::function<std::vector<uint8_t>(const std::string& file, const Picture& picture)>;

// Writes Levels/*.lvl, Levels/MainMenu/MainMenu.lvl, Maps/<map>.hmi,
// Maps/<map>HUD.dds and Maps/<map>Preview.dds under the data folder; the
// previews go through `encode`, the pictures' own writer.
void WriteLevels(const std::string& dataFolder, const PictureEncoder& encode);

}  // namespace forge::levels
