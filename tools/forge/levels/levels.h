// The level generator: every playable course and the main-menu level, with
// their height maps and HUD map pictures.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "height_field.h"
#include "level_records.h"

namespace forge::levels {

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

std::vector<GeneratedLevel> GenerateLevels();

// Writes Levels/*.lvl, Levels/MainMenu/MainMenu.lvl, Maps/<map>.hmi and
// Maps/<map>HUD.dds under the data folder.
void WriteLevels(const std::string& dataFolder);

// An uncompressed 32-bit BGRA ".dds" file.
std::vector<uint8_t> EncodeDds(int width, int height, const std::vector<uint8_t>& bgra);

}  // namespace forge::levels
