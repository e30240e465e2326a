#include "enemies/difficulty.h"

#include "state/game_state.h"

const DifficultyScale& GuardDifficulty() {
    // Easy: half the damage, two thirds of the shots, bursts half as slow
    // again. Hard: half as much damage again, half as many shots again,
    // bursts a third quicker.
    static const DifficultyScale kScales[] = {
        {0.5f, 30.0f, 1.5f},
        {1.0f, 20.0f, 1.0f},
        {1.5f, 13.333333f, 0.7f},
    };
    int d = G().difficulty;
    return kScales[d >= kEasy && d <= kHard ? d : kNormal];
}
