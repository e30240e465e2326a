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

// A picture as 8-bit RGBA, top row first.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
// The level list's preview of a course: Maps/<map>Preview.dds.
constexpr int kPreviewWidth = 512, kPreviewHeight = 128;

struct GeneratedLevel {
    std::string file;  // under Levels/, e.g. "bluebird.lvl" or "MainMenu/MainMenu.lvl"
    LevelFile level;
    HeightField field;
    bool hasHudMap = false;
    HudMap hud;
    bool hasPreview = false;
    Picture preview;
};

// The course of a recipe, laid out and furnished.
GeneratedLevel DesignCourse(const CourseRecipe& recipe);

// An uncompressed 32-bit BGRA ".dds" file, of BGRA pixels or of a picture.
std::vector<uint8_t> EncodeDds(int width, int height, const std::vector<uint8_t>& bgra);
std::vector<uint8_t> EncodePictureDds(const Picture& picture);

}  // namespace designer
