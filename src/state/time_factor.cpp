/*
 * Keeps a running frame-time average; each call halves older frames' weight.
 */
#include "state/time_factor.h"

#include "state/game_state.h"

void UpdateTimeElapsed() {
    auto& g = G();
    g.TimeElapsed = (g.engine.GetTimeElapsed() * 0.03f + g.TimeElapsed) * 0.5f;
}
