/*
 * Moves the selection one row for each opening of the menu gate while Up or Down is held, and
 * shifts the nine-row window with it.
 */
#include "screens/list_keys.h"

#include "state/game_state.h"
#include "screens/menu_keys.h"

namespace {
constexpr int kVisibleRows = 9;
}

bool StepListSelection(int first, int last) {
    auto& g = G();
    // After 5 steps in a row the wait is 0.15 s, and after 20 it is about zero.
    if (!GateOpen(kKeyDelay - g.listRepeatBoost)) return false;
    bool moved = false;
    if (KeyHeld(kKeyDown)) {
        if (g.listSelection < last) {
            g.listSelection = static_cast<int16_t>(g.listSelection + 1);
            moved = true;
        }
        if (g.listSelection > g.listTop + kVisibleRows - 1) g.listTop = static_cast<int16_t>(g.listTop + 1);
    } else if (KeyHeld(kKeyUp)) {
        if (g.listSelection > first) {
            g.listSelection = static_cast<int16_t>(g.listSelection - 1);
            moved = true;
        }
        if (g.listSelection < g.listTop) g.listTop = static_cast<int16_t>(g.listTop - 1);
    } else {
        g.listRepeatBoost = 0;
        return false;
    }
    g.listRepeatBoost += 0.01f;
    CloseGate();
    return moved;
}
