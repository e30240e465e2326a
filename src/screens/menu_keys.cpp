/*
 * Treats a key as held if the keyboard or the mouse says so, and spaces the repeats by one time
 * stamp, menuKeyTime. The stamp is shared, so accepting one key holds back the others too.
 */
#include "screens/menu_keys.h"

#include "state/game_state.h"
#include "state/numbers.h"
#include "view/view.h"
#include "screens/menu_mouse.h"

bool KeyHeld(int code) { return G().inputDevice.IsKeyDown(code) || MouseHoldsKey(code); }

bool GateOpen(float delay) {
    float now = TimeOfDay();
    float opens = G().menuKeyTime + delay;
    return now > opens;
}

bool TakeKey(int code, float delay) {
    if (!KeyHeld(code) || !GateOpen(delay)) return false;
    CloseGate();
    return true;
}

void CloseGate() { G().menuKeyTime = TimeOfDay(); }

void TakeMenuScreenshot() {
    auto& g = G();
    if (!KeyHeld(g.keyScreenshot) || !GateOpen(kKeyDelay)) return;
    g.screenshotRequested = true;
    SaveScreenshot();
    // The request was for this picture only; the HUD would otherwise carry
    // the credits into the next frames.
    g.screenshotRequested = false;
}

// Reading the button inside the loop is what clears menuClickHeld after a release; without it a
// click would keep the loop waiting.
void WaitForEnterRelease() {
    auto& g = G();
    do {
        g.inputDevice.RefreshKeyboard();
        UpdateMenuMouseButton();
    } while (g.inputDevice.IsKeyDown(kKeyEnter) || MouseHoldsKey(kKeyEnter));
}
