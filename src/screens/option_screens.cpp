/*
 * Sets up the sound, control and graphics screens before RunMenu shows them. Each function fills
 * the shared item table and copies the current settings into the saved fields, so it has to run
 * before the player can change anything. The screen's name goes into g.menuScreen, which the pause
 * menu also reads to tell that it was left for another screen.
 */
#include "screens/option_screens.h"

#include "state/file_listing.h"
#include "state/numbers.h"

namespace {

// An entry's place, counted from 1, is its item number.
constexpr std::array<MenuItem, 5> kSoundItems{{
    {38, 185, false}, {63, 235, false}, {88, 285, false}, {38, 546, true}, {197, 546, true}}};
constexpr std::array<MenuItem, 16> kControlItems{{
    {38, 185, false}, {38, 215, false}, {52, 285, false}, {52, 310, false}, {52, 335, false}, {317, 335, false},
    {52, 360, false}, {317, 360, false}, {52, 385, false}, {317, 385, false}, {52, 410, false}, {317, 410, false},
    {52, 435, false}, {52, 460, false}, {38, 546, true}, {197, 546, true}}};
constexpr std::array<MenuItem, 6> kGraphicsItems{{
    {38, 215, false}, {63, 265, false}, {88, 315, false}, {113, 365, false}, {38, 546, true}, {197, 546, true}}};

}  // namespace

// Whatever reads savedKeys back must use this same order. Pointers to members let one table serve
// for both reading and writing the keys.
const std::array<KeyField, 12>& SavedKeyOrder() {
    using GS = GameState;
    static const std::array<KeyField, 12> order{&GS::keyJump,   &GS::keySpeed, &GS::keyLeft,   &GS::keyRight,
                                                &GS::keyScreenshot, &GS::keySong, &GS::keyCrail, &GS::keyIndy,
                                                &GS::keyMethod, &GS::keyIguana, &GS::keyNuclear, &GS::keyTail};
    return order;
}

void PrepareSoundOptions() {
    auto& g = G();
    SetMenuItems(kSoundItems);
    // Maps a volume of -4000 to 0 onto 0 to 100 percent: -1000 / 40 + 100 is 75.
    g.effectsPercent = CInt(g.effectsVolume / 40 + 100);
    g.musicPercent = CInt(g.musicVolume / 40.0 + 100);
    g.savedMusicFolder = Listings().musicFiles.Path();
    // The folder list waits on its first row, kPlayRow, and stays inactive.
    g.listSelection = -2;
    g.listTop = -2;
    g.listActive = false;
    g.menuScreen = "SoundOptions";
}

void PrepareControlOptions() {
    auto& g = G();
    SetMenuItems(kControlItems);
    // savedKeys counts from 1 and the order from 0, so keyJump goes to place 1 and keyTail to
    // place 12.
    for (int k = 0; k < 12; ++k) g.savedKeys(k + 1) = g.*SavedKeyOrder()[static_cast<size_t>(k)];
    g.savedMouseSensitivity = g.mouseSensitivity;
    g.savedMouseInvert = g.mouseInvert;
    g.savedLookPitch = g.lookPitch;
    g.menuScreen = "ControlOptions";
}

void PrepareGraphicsOptions() {
    auto& g = G();
    SetMenuItems(kGraphicsItems);
    g.savedDrawDistance = CInt(g.drawDistance);
    g.savedBloodEffects = g.bloodEffects;
    g.savedFallingSnow = g.fallingSnow;
    g.savedShowFrameRate = g.showFrameRate;
    g.menuScreen = "GraphicsOptions";
}
