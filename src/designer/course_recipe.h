// A course is a small seeded recipe; everything else follows from it.
#pragma once

#include <cstdint>
#include <string>

namespace designer {

struct CourseRecipe {
    std::string name;  // the level file (name + ".lvl") and its map share it
    uint64_t seed = 1;

    // What the level list tells a player about the course.
    std::string title, description;
    int grade = 3;           // 1 gentle to 5 expert (kGradeNames)
    std::string seedText;    // the seed a player's course was designed from

    float lightLevel = 1.0f;
    int skyType = 1;  // 0 fog, 1 day sky, 2 night sky
    bool snowfall = false;

    float length = 24000;        // start banner to finish banner, along z
    float gradeDegrees = 10;     // fall of the cruising stretches
    float minHalfWidth = 170, maxHalfWidth = 320;
    float meander = 700;         // how far the course swings across the mountain
    // The floor narrows and widens over this many units; short swings open bowls.
    float widthSwingMin = 3500, widthSwingMax = 5500;
    float bowlDepth = 15;        // the floor's edges stand this much above its middle
    float bankHeight = 170;      // the banks' rims above the floor: tall ones make a canyon

    // Sections between the cruising stretches.
    int kickers = 4, rollerSets = 3, stepDowns = 2, drops = 1, flats = 2, iceLedges = 1;
    float kickerScale = 1.0f;    // > 1: taller, longer ramps and deeper landings

    int enemies = 20;
    float uziShare = 0.4f;
    int enemyPerches = 4;        // raised ice platforms beside the course with a gunman on top
    int outsideTrees = 560, insideTrees = 90;
    // Trees on the floor stand at least this part of its half-width out from
    // the middle (and always clear of the racing line): 0 makes a forest run.
    float insideTreesFrom = 0.5f;
    int iceSheets = 0;           // frozen sheets across the floor on the cruising stretches
    bool floodlights = false;
    int snowMachines = 8;
};

constexpr int kEasiestGrade = 1, kHardestGrade = 5;
// The grades by number, from 1.
inline constexpr const char* kGradeNames[] = {"", "gentle", "easy", "intermediate", "hard", "expert"};

}  // namespace designer
