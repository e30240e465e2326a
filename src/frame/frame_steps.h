// The steps of one frame of a run, in order. The loop walks this table, so
// the order and the conditions are written down in one place.
#pragma once

#include <array>

struct FrameStep {
    int number;
    const char* name;
    bool (*when)();  // nullptr: always
    void (*run)();
};

// Step 15 has no procedure: the run ends there when the pause menu has set
// menuChoice to 3, and the rest of the frame is skipped.
constexpr int kLeaveStep = 15;

using FrameStepTable = std::array<FrameStep, 36>;
// The table RunGameLoop uses; tests may replace procedures to watch the order.
FrameStepTable& FrameSteps();
const FrameStepTable& DefaultFrameSteps();
