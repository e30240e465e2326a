// The mountain around a course: the floor, the steep banks that send a rider
// who rides into them back to the course, and the wooded shelves above.
#pragma once

#include <cstdint>

#include "course.h"
#include "height_field.h"

namespace designer {

constexpr int kCourseFieldWidth = 256;
constexpr float kBankFoot = 24;        // width of the gentle curve below the wall
constexpr float kBankWallDegrees = 78;

// The designed height at a point (the field samples it).
float CourseDesignHeight(const Course& course, float x, float z, uint32_t seed);
// Distance across the course from the centre line to the top of the bank wall.
float BankTopAcross(const Course& course, float z);

HeightField BuildCourseTerrain(const Course& course, uint32_t seed);

}  // namespace designer
