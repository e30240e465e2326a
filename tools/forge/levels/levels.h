// The data folder's levels: every shipped course, designed from its recipe,
// and the main-menu level, with their height maps and HUD map pictures.
#pragma once

#include <string>
#include <vector>

#include "designer/designer.h"

namespace forge::levels {

using namespace designer;

// The shipped courses, in the order the level list shows them.
std::vector<CourseRecipe> CourseRecipes();
GeneratedLevel BuildMenuLevel();
std::vector<GeneratedLevel> GenerateLevels();

// Writes Levels/*.lvl, Levels/MainMenu/MainMenu.lvl, Maps/<map>.hmi and
// Maps/<map>HUD.dds under the data folder.
void WriteLevels(const std::string& dataFolder);

}  // namespace forge::levels
