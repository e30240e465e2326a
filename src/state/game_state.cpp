/*
 * Holds the game's one record, built at the first G() call.
 */
#include "state/game_state.h"

GameState& G() {
    static GameState record;
    return record;
}

void ResetGameStateForTests() { G() = GameState{}; }
