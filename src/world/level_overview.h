// What the level list shows of a level file without building anything from
// it: the header's light and sky, the "< COURSE >" section and a few counts,
// and, for a player's own level, whether the game could load it at all.
#pragma once

#include <string>

#include "world/course_info.h"

struct LevelOverview {
    // Empty when the file reads; else what is wrong, naming the file and line.
    std::string problem;
    std::string mapName;
    float lightLevel = 1;
    int skyType = 1;
    bool snowfall = false;
    bool hasCourseInfo = false;
    CourseInfoRecords course;
    int enemies = 0, floodlights = 0;
};

// Reads `levelFile` (as LevelFilePath names it) the way the game loads it,
// value by value to "< END >". With `checkMaps` the height map must read
// and the HUD map picture load, as a player's level is checked before it is
// offered; the shipped levels are the forge's and only their text is read.
LevelOverview ReadLevelOverview(const std::string& levelFile, bool checkMaps);
