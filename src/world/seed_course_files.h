// A new course from a seed, designed by the course designer and written
// into the user folder's Levels and Maps folders, ready to load.
#pragma once

#include <string>

struct MadeCourse {
    std::string levelFile;  // what to put in levelFile to ride it; "" when it could not be written
    std::string problem;    // why not, naming the file
};

// The maps go first and the level last, each written whole or not at all,
// so a course cut short by a full disk is never listed without its maps.
MadeCourse MakeSeedCourse(const std::string& seedText, int grade);
