// The selected course beside the level list, in the upper part of the room
// right of the list: its name, grade, time and length, light and weather,
// the line that describes it, its preview picture and, for a course made
// from a seed, the seed. A level without a "< COURSE >" section shows its
// file name and "no description"; a player's level that does not load says
// what is wrong. While a new course is being made the form takes its place.
#pragma once

#include <string>
#include <vector>

// Draws inside the level select's 2D block; the back row shows the key that
// makes a new course.
void DrawCourseInfoPanel(int row);

// Words broken into lines no wider than the panel, at most `most` of them
// (the last one cut with "..." when the words run on).
std::vector<std::string> CourseInfoLines(const std::string& text, float size, size_t most);

// The panel's room, in-place coordinates: the records panel stands below it.
constexpr float kCourseInfoLeft = 578, kCourseInfoTop = 150, kCourseInfoRight = 1000, kCourseInfoBottom = 378;
