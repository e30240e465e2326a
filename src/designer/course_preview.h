// The level list's picture of a course: the mountain from above, the start
// on the left and the run-out on the right, the floor bright between its
// banks, the racing line drawn down it with the kickers, drops, ice, guns
// and trees marked, in the colours of the course's light.
#pragma once

#include "course.h"
#include "designer.h"

namespace designer {

Picture RenderCoursePreview(const Course& course, const HeightField& field, const LevelFile& level);

}  // namespace designer
