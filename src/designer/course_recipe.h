// A course is a small seeded recipe; everything else follows from it.
#pragma once

#include <cstdint>
#include <string>

namespace designer {

struct CourseRecipe {
    std::string name;  // the level file (name + ".lvl") and its map share it
    uint64_t seed = 1;

    float lightLevel = 1.0f;
    int skyType = 1;  // 0 fog, 1 day sky, 2 night sky
    bool snowfall = false;

    float length = 24000;        // start banner to finish banner, along z
    float gradeDegrees = 10;     // fall of the cruising stretches
    float minHalfWidth = 170, maxHalfWidth = 320;
    float meander = 700;         // how far the course swings across the mountain

    // Sections between the cruising stretches.
    int kickers = 4, rollerSets = 3, stepDowns = 2, drops = 1, flats = 2, iceLedges = 1;
    float kickerScale = 1.0f;    // > 1: taller, longer ramps and deeper landings

    int enemies = 20;
    float uziShare = 0.4f;
    int enemyPerches = 4;        // raised ice platforms beside the course with a gunman on top
    int outsideTrees = 560, insideTrees = 90;
    bool floodlights = false;
    int snowMachines = 8;
};

}  // namespace designer
