#pragma once

#include "course_recipe.h"
#include "levels.h"

namespace forge::levels {

GeneratedLevel BuildCourseLevel(const CourseRecipe& recipe);
GeneratedLevel BuildMenuLevel();
// The playable courses, in the order the level list shows them.
std::vector<CourseRecipe> CourseRecipes();

}  // namespace forge::levels
