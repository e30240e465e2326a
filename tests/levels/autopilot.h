// A player's hands on three controls only: left and right steer the board
// toward the line through the path nodes ahead, and the speed control pushes
// off when the rider has come to a stand. No jumps, no grabs, no firing.
#pragma once

class Autopilot {
public:
    // Reads the key codes the preferences gave the controls.
    Autopilot();
    // Once a frame, after the frame's physics: the keys for the next frame.
    void Steer();
    void LetGo();
    // The first path node past the point steered for (1-based, as the level lists them).
    int NextNode() const { return next_; }

private:
    void Hold(int code, bool down);
    int keyLeft_, keyRight_, keySpeed_;
    int next_ = 1;
};

// The x of the line through the loaded level's path nodes at z (the nodes run
// down the course along +z); beyond the first or last node, that node's x.
float PathLineX(float z);
