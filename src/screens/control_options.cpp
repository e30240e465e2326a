// Mouse sensitivity and inversion, and the keys of the twelve controls. A
// key is changed by Enter on its row and then the new key.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "screens/key_bindings.h"
#include "screens/game_settings_screen.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_text.h"
#include "screens/option_screens.h"
#include "screens/screen_numbers.h"

namespace {

enum ControlItem { kSensitivity = 1, kInvert = 2, kFirstKeyItem = 3, kLastKeyItem = 14, kAccept = 15, kCancel = 16 };
constexpr float kSensitivityStep = 0.001f, kLeastSensitive = 0.001f, kMostSensitive = 0.005f;
constexpr float kMiddleSensitivity = 0.003f;

struct KeyRow {
    KeyField key;
    const char* label;
    float x1, y1;   // the label's top-left corner; labels are 256 x 16
    float nameX;    // where the key's name starts, on the label's line
};

// Items 3 to 14, in item order.
const std::array<KeyRow, 12>& KeyRows() {
    using GS = GameState;
    static const std::array<KeyRow, 12> rows{{
        {&GS::keyJump, "HUDmenujump", 60, 270, 230},
        {&GS::keySpeed, "HUDmenuspeed", 60, 295, 230},
        {&GS::keyLeft, "HUDmenuleft", 60, 320, 230},
        {&GS::keyRight, "HUDmenuright", 325, 320, 520},
        {&GS::keyCrail, "HUDmenucrail", 60, 345, 230},
        {&GS::keyNuclear, "HUDmenunuclear", 325, 345, 520},
        {&GS::keyIndy, "HUDmenuindy", 60, 370, 230},
        {&GS::keyMethod, "HUDmenumethod", 325, 370, 520},
        {&GS::keyIguana, "HUDmenuiguana", 60, 395, 230},
        {&GS::keyTail, "HUDmenutail", 325, 395, 520},
        {&GS::keySong, "HUDmenusong", 60, 420, 230},
        {&GS::keyScreenshot, "HUDmenuscreenshot", 60, 445, 230},
    }};
    return rows;
}

void DrawSensitivity() {
    auto& g = G();
    DrawScreenPicture("HUDleftarrow", 300, 170, 316, 186);
    double offset = static_cast<double>(g.mouseSensitivity) - kMiddleSensitivity;
    int digit = CInt(std::fabs(offset) * 1000);
    // A Single a hair below the middle step still reads +0.
    bool plus = offset >= 0 || digit == 0;
    DrawSlidingCharacter(plus ? "+" : "-", 316, 170, 332, 186);
    DrawSlidingCharacter(std::to_string(digit), 332, 170, 348, 186);
    DrawScreenPicture("HUDrightarrow", 348, 170, 364, 186);
}

void DrawInvert() {
    auto& g = G();
    DrawScreenPicture("HUDmouseinvert", 50, 200, 306, 216);
    DrawBullet(30, 207, 46, 223);
    DrawScreenPicture("HUDleftarrow", 300, 200, 316, 216);
    DrawScreenPicture(g.mouseInvert < 0 ? "HUDenabled" : "HUDdisabled", 316, 200, 444, 216);
    DrawScreenPicture("HUDrightarrow", 397, 200, 413, 216);
}

// Key bullets face the other way: their corners are given right to left.
void DrawKeyBullets() {
    for (float y : {277, 302, 327, 352, 377, 402, 427, 452}) DrawBullet(60, y, 44, y + 16);
    for (float y : {327, 352, 377, 402}) DrawBullet(325, y, 309, y + 16);
}

// The rows are in the order the controls are named.
void DrawKeyNames() {
    auto& g = G();
    for (const KeyRow& row : KeyRows()) {
        g.keyNameCode = g.*row.key;
        KeyName();
        DrawKeyNameText(g.keyNameText, row.nameX, row.y1);
    }
}

// A key that does two jobs gets a red mark after its name.
void DrawSharedKeyMarks() {
    auto& g = G();
    int32_t red = EngineGlobals::RGBA(1, 0.3f, 0.2f, 1);
    for (const KeyRow& row : KeyRows()) {
        if (!ControlKeyShared(row.key)) continue;
        g.keyNameCode = g.*row.key;
        KeyName();
        float x = row.nameX + KeyNameTextWidth(g.keyNameText) + 4;
        DrawSlidingMenuWords("!", x, row.y1, red);
        g.screen2D.DrawLine(SlideX(row.nameX), row.y1 + 17, SlideX(x + 6), row.y1 + 17, red);
    }
}

}  // namespace

void DrawControlOptions() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawScreenPicture("HUDmousesensitivity", 50, 170, 306, 186);
    DrawScreenPicture("HUDacceptcancel", 50, 530, 306, 546);
    DrawBullet(30, 177, 46, 193);
    DrawBullet(30, 536, 46, 555);
    DrawBullet(189, 536, 205, 555);
    DrawSensitivity();
    DrawInvert();
    DrawScreenPicture("HUDentertoedit", 50, 240, 306, 256);
    for (const KeyRow& row : KeyRows()) DrawScreenPicture(row.label, row.x1, row.y1, row.x1 + 256, row.y1 + 16);
    DrawKeyBullets();
    DrawKeyNames();
    DrawSharedKeyMarks();
    DrawListText("F2 or pad Y: pad controls", 50, 490);
    g.screen2D.EndDrawing();
}

void CaptureKey() {
    auto& g = G();
    WaitForEnterRelease();
    // Presses made before the capture began (the Enter that started it, the
    // arrows that chose the row) are not the new key.
    while (g.inputDevice.GetKeyPress() != 0) {
    }
    do {
        PresentWaitingFrame(DrawControlOptions, g.levelFile.empty());
        g.capturedKey = g.inputDevice.GetKeyPress();
    } while (g.capturedKey == 0 || g.capturedKey == kKeyEscape);
    CloseGate();
}

void HandleControlOptionKeys() {
    auto& g = G();
    int item = g.menuChoice;
    if (item == kSensitivity && TakeKey(kKeyRight, kKeyDelay))
        g.mouseSensitivity = std::min(g.mouseSensitivity + kSensitivityStep, kMostSensitive);
    if (item == kSensitivity && TakeKey(kKeyLeft, kKeyDelay))
        g.mouseSensitivity = std::max(g.mouseSensitivity - kSensitivityStep, kLeastSensitive);
    if (item == kInvert && (KeyHeld(kKeyLeft) || KeyHeld(kKeyRight)) && GateOpen(kKeyDelay)) {
        CloseGate();
        g.mouseInvert = static_cast<int16_t>(-g.mouseInvert);
        g.lookPitch = -g.lookPitch;
    }
    for (int k = kFirstKeyItem; k <= kLastKeyItem; ++k) {
        if (item != k || !TakeKey(kKeyEnter, kKeyDelay)) continue;
        int16_t& key = g.*KeyRows()[static_cast<size_t>(k - kFirstKeyItem)].key;
        key = 0;  // the row reads "-set-" while it waits
        CaptureKey();
        key = static_cast<int16_t>(g.capturedKey);
    }
    if (TakeKey(kGameSettingsKey, kKeyDelay)) RunSettingsOverMenu(SettingsPage::kPad);
}

void ApplyControlOptions() {
    auto& g = G();
    if (g.menuChoice == kAccept) NoteSharedKeysOnAccept();
    if (g.menuChoice != kCancel) return;
    g.mouseSensitivity = g.savedMouseSensitivity;
    g.mouseInvert = g.savedMouseInvert;
    g.lookPitch = g.savedLookPitch;
    for (int k = 0; k < 12; ++k) g.*SavedKeyOrder()[static_cast<size_t>(k)] = g.savedKeys(k + 1);
}
