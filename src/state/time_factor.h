// The frame-time factor: 1.0 at 30 frames per second. One slow frame only
// half enters it, so a hitch does not throw the rider across the slope.
#pragma once

void UpdateTimeElapsed();
