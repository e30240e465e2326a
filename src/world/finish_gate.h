// The finish gate a level may have: its "< FINISH >" section, the two posts
// and the FINISH banner between them, and where the posts stand.
#pragma once

class LevelReader;

// The section's reader: at most one record of x, y, z, heading, width.
void ReadFinishGate(LevelReader& file, int count);
// Takes the gate of the level loaded before out of the world.
void RemoveFinishGate();

struct GatePost {
    float x, z;
};
// Post 1 on the left of a rider passing through, post 2 on the right.
GatePost FinishPost(int post);
