// The optional "< COURSE >" section of a level file: the course's name, a
// line that describes it, its grade, its length along the racing line, a
// good rider's time and the seed text of a course designed from one. Each
// record is a key and a value; keys the game does not know are passed over,
// so later versions can add their own.
#pragma once

#include <string>

class LevelReader;

inline constexpr const char* kCourseInfoTag = "< COURSE >";
inline constexpr int kMostCourseInfoRecords = 32;

struct CourseInfoRecords {
    std::string name, description, seed;
    int grade = 0;  // 1 gentle to 5 expert, 0 not given
    float length = 0, seconds = 0;
};

// Reads `count` records after the count. A grade outside 1 to 5, or a length
// or time that is no number from 0 up, is an error of the file.
CourseInfoRecords ReadCourseInfoRecords(LevelReader& file, int count);
