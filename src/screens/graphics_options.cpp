// Draw distance, blood, snow and the frame-rate display. Every change shows
// at once in the scene behind the menu; cancel puts the old values back.
#include <algorithm>
#include <string>

#include "state/game_state.h"
#include "effects/effects.h"
#include "screens/screens.h"
#include "screens/game_settings_screen.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_text.h"
#include "screens/option_screens.h"
#include "screens/screen_numbers.h"

namespace {

// These are the values of menuChoice on this screen, so they count from 1 in the order of the
// rows.
enum GraphicsItem { kBlood = 1, kDistance = 2, kSnow = 3, kFrameRate = 4, kAccept = 5, kCancel = 6 };
// From one end to the other the distance takes 80 steps.
constexpr float kNearest = 1000, kFarthest = 9000, kDistanceStep = 100;
constexpr float kFieldOfView = 70.0f;

// Must follow every change of drawDistance, as it passes the new value on to the scene. The sky
// box grows with it: at 1000 its size is 4000, at 9000 it is 36000.
void ApplyDrawDistance() {
    auto& g = G();
    g.scene.SetViewFrustum(kFieldOfView, g.drawDistance);
    g.atmosphere.SetSkyBoxSize(g.drawDistance * 4);
}

// The gate is closed only when a press counts. A key held down then has to wait for kKeyDelay
// before the switch flips again, rather than flipping each frame.
bool TakeLeftOrRight() {
    // Left and Right do the same on a switch.
    if (!(KeyHeld(kKeyLeft) || KeyHeld(kKeyRight)) || !GateOpen(kKeyDelay)) return false;
    CloseGate();
    return true;
}

void DrawSwitchRow(bool on, float leftX, float y) {
    DrawScreenPicture("HUDleftarrow", leftX, y, leftX + 16, y + 16);
    DrawScreenPicture(on ? "HUDenabled" : "HUDdisabled", leftX + 16, y, leftX + 144, y + 16);
    DrawScreenPicture("HUDrightarrow", leftX + 95, y, leftX + 111, y + 16);
}

// Each digit has its own 16-pixel cell, the first at 295 + 16 = 311 and the fourth from 359 to
// 375, just before the right arrow at 380. Four cells are enough because kFarthest is 9000.
void DrawDistanceRow() {
    auto& g = G();
    DrawScreenPicture("HUDleftarrow", 290, 250, 306, 266);
    std::string digits = FormatNumber(g.drawDistance, "0000");
    for (size_t k = 1; k <= digits.size() && k <= 4; ++k) {
        float x = 295.0f + 16.0f * static_cast<float>(k);
        DrawSlidingCharacter(digits.substr(k - 1, 1), x, 250, x + 16, 266);
    }
    DrawScreenPicture("HUDrightarrow", 380, 250, 396, 266);
}

}  // namespace

void DrawGraphicsOptions() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawScreenPicture("HUDbloodeffects", 50, 200, 306, 216);
    DrawScreenPicture("HUDdrawdistance", 75, 250, 331, 266);
    DrawScreenPicture("HUDfallingsnow", 100, 300, 356, 316);
    DrawScreenPicture("HUDframerate", 125, 350, 381, 366);
    DrawScreenPicture("HUDacceptcancel", 50, 530, 306, 546);
    DrawBullet(30, 207, 46, 223);
    DrawBullet(55, 257, 71, 273);
    DrawBullet(80, 307, 96, 323);
    DrawBullet(105, 357, 121, 373);
    DrawBullet(30, 536, 46, 555);
    DrawBullet(189, 536, 205, 555);
    DrawSwitchRow(g.bloodEffects, 280, 200);
    DrawDistanceRow();
    DrawSwitchRow(g.fallingSnow, 300, 300);
    DrawSwitchRow(g.showFrameRate, 310, 350);
    DrawListText("F2 or pad Y: game settings", 50, 430);
    g.screen2D.EndDrawing();
}

// Changes go straight into the game state, so leaving with Accept has nothing more to do.
void HandleGraphicsOptionKeys() {
    auto& g = G();
    int item = g.menuChoice;
    if (item == kDistance && TakeKey(kKeyRight, kSliderDelay)) {
        // The clamp makes a distance off the 100 steps land on the end: 8950 becomes 9000, not
        // 9050.
        g.drawDistance = std::min(g.drawDistance + kDistanceStep, kFarthest);
        ApplyDrawDistance();
    }
    if (item == kDistance && TakeKey(kKeyLeft, kSliderDelay)) {
        g.drawDistance = std::max(g.drawDistance - kDistanceStep, kNearest);
        ApplyDrawDistance();
    }
    if (item == kBlood && TakeLeftOrRight()) g.bloodEffects = !g.bloodEffects;
    if (item == kSnow && TakeLeftOrRight()) {
        g.fallingSnow = !g.fallingSnow;
        // The frozen run behind the pause menu shows the change at once.
        if (g.prevMenuScreen == "Pause" && g.fallingSnow && g.levelHasSnowfall) UpdateSnowfall();
    }
    if (item == kFrameRate && TakeLeftOrRight()) {
        g.showFrameRate = !g.showFrameRate;
        // The engine is told of the new value as well; setting the field alone doesn't call it.
        g.engine.DisplayFrameRate(g.showFrameRate);
    }
    // Works on every item. The call returns only when the settings are closed, with this screen's
    // items and choice put back, so it can be made from inside this screen's key handling.
    if (TakeKey(kGameSettingsKey, kKeyDelay)) RunSettingsOverMenu(SettingsPage::kGame);
}

// Only Cancel acts here. The saved values must have been filled in before the player could change
// anything.
void ApplyGraphicsOptions() {
    auto& g = G();
    if (g.menuChoice != kCancel) return;
    g.drawDistance = g.savedDrawDistance;
    // Comes after the old distance is back in the record, since it reads it from there.
    ApplyDrawDistance();
    g.bloodEffects = g.savedBloodEffects;
    g.fallingSnow = g.savedFallingSnow;
    g.showFrameRate = g.savedShowFrameRate;
    g.engine.DisplayFrameRate(g.showFrameRate);
}
