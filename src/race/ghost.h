// The ghost: the best run of the course at the difficulty being played,
// ridden again beside the player as a figure seen through, from the poses
// its replay keeps (15 a second of the run clock, in between interpolated).
// It is only drawn: nothing collides with it, no shot meets it, and a ride
// is the same with it as without. The `ghost` setting switches it; a
// replay being watched shows none.
#pragma once

#include <vector>

#include "state/replay_file.h"

// A new run: its course's best run is looked for again, as the first frame
// that wants the ghost draws (the best may have changed since the last run).
void PrepareGhost();
// No ghost for this run (a replay plays).
void HoldGhostBack();
// Once the world is drawn: the ghost where the best run was at the clock this
// frame's HUD shows, drawn over the world seen through. Nothing when the
// setting is off, the course has no best run, the run has finished or the
// best run was over by this time.
void DrawGhost();

// Where the poses put the rider at `clock`: between two poses their blend,
// at or before the first the first; false past the last, or with none.
bool GhostPoseAt(const std::vector<GhostPose>& poses, float clock, GhostPose* pose);
