#pragma once

#include "course.h"
#include "designer.h"

namespace designer {

// The course from above in the HUD's picture, drawn exactly where the HUD's
// map formula puts the rider's dot: light colours on transparent black.
HudMap RenderHudMap(const Course& course, const LevelFile& level);

}  // namespace designer
