// The course designer: a playable course from a recipe, with its height map,
// HUD map picture and everything standing on it. The asset generator designs
// the shipped courses with it and the game designs new ones from a seed; the
// same recipe gives the same bytes on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "course_recipe.h"
#include "height_field.h"
#include "level_records.h"

namespace designer {

// The HUD map picture: 32 x 256 BGRA, top row first (z = 0 at the top).
constexpr int kHudMapWidth = 32, kHudMapHeight = 256;
constexpr float kHudMapScaleX = 0.0072f, kHudMapScaleZ = 0.007f;  // map pixels per world unit

struct HudMap {
    std::vector<uint8_t> bgra;  // kHudMapWidth * kHudMapHeight * 4
};

struct GeneratedLevel {
    std::string file;  // under Levels/, e.g. "bluebird.lvl" or "MainMenu/MainMenu.lvl"
    LevelFile level;
    HeightField field;
    bool hasHudMap = false;
    HudMap hud;
};

// The course of a recipe, laid out and furnished.
GeneratedLevel DesignCourse(const CourseRecipe& recipe);

// An uncompressed 32-bit BGRA ".dds" file.
std::vector<uint8_t> EncodeDds(int width, int height, const std::vector<uint8_t>& bgra);

}  // namespace designer
