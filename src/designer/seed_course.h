// A new course from a seed text and a grade, as a player makes one in the
// game: any text is a seed (it is hashed, every byte counts), and the same
// text and grade give the same course, file for file and byte for byte, on
// every machine. A short seed text is all a player needs to share a course.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course_recipe.h"

namespace designer {

// 64 bits from every byte of the text.
uint64_t SeedHash(const std::string& seedText);
// The recipe a seed and a grade (clamped to 1 to 5) stand for: length, fall,
// width, features and guns after the grade, light, weather and the course's
// character after the seed, and its name and description.
CourseRecipe RecipeFromSeed(const std::string& seedText, int grade);
// A seed of two words and a number for a player who gives none, from any 64 bits.
std::string RandomSeedText(uint64_t bits);

// The files of a course, each a path under the user folder and its bytes:
// Levels/<name>.lvl, Maps/<name>.hmi, Maps/<name>HUD.dds, Maps/<name>Preview.dds.
struct CourseFile {
    std::string path;
    std::vector<uint8_t> bytes;
};
std::vector<CourseFile> DesignSeedCourse(const std::string& seedText, int grade);

}  // namespace designer
