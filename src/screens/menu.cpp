// The menu framework: a screen slides in from the left, takes the keys until
// an item that closes it is confirmed, and slides out again.
#include "state/game_state.h"
#include "screens/screens.h"
#include "view/view.h"
#include "state/time_factor.h"
#include "rider/rider.h"
#include "screens/game_settings_screen.h"
#include "screens/how_to_play.h"
#include "screens/key_labels.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_mouse.h"
#include "screens/option_screens.h"

namespace {

constexpr float kInPlace = -700;
constexpr float kSnapInPlace = -650;  // below this the screen jumps into place
constexpr float kSlideStep = 60;
constexpr float kHudStep = 5;
constexpr float kHudHidden = -64;

bool IsPause(const std::string& screen) { return screen == "Pause"; }

// A dead rider cannot go on: the pause menu opens on Restart (Resume still
// does what it always does). Every other screen opens on its first item.
GameState::Integer OpeningChoice() {
    auto& g = G();
    return IsPause(g.menuScreen) && g.currentAnim == "Dead" ? 2 : 1;
}

void PlayMenuMove() {
    auto& g = G();
    g.sndMenuMove.SetPlayPosition(0);
    g.sndMenuMove.Play();
}

void SlideIn() {
    auto& g = G();
    do {
        if (IsPause(g.menuScreen) && g.hudSlide > kHudHidden) g.hudSlide = g.hudSlide - kHudStep * g.TimeElapsed;
        if (g.menuSlide > kSnapInPlace) {
            g.menuSlide = g.menuSlide - kSlideStep * g.TimeElapsed;
        } else {
            g.menuSlide = kInPlace;
        }
        g.engine.Clear();
        RenderWorld();
        DrawHud();
        DrawScreenNamed(g.menuScreen);
        g.engine.RenderToScreen();
        UpdateTimeElapsed();
    } while (g.menuSlide != kInPlace);
}

void MoveSelection() {
    auto& g = G();
    if (TakeKey(kKeyDown, kMoveDelay)) {
        g.menuChoice = static_cast<int16_t>(g.menuChoice + 1);
        PlayMenuMove();
    }
    if (TakeKey(kKeyUp, kMoveDelay)) {
        g.menuChoice = static_cast<int16_t>(g.menuChoice - 1);
        PlayMenuMove();
    }
    if (g.menuChoice > g.menuItemCount) g.menuChoice = 1;
    if (g.menuChoice < 1) g.menuChoice = g.menuItemCount;
}

void Interact() {
    auto& g = G();
    for (;;) {
        EaseCrosshairToChoice();
        UpdateMenuMouse();
        MoveSelection();
        if (TakeKey(kHelpKey, kKeyDelay)) RunHowToPlayOverMenu();
        HandleMenuInput();
        g.engine.Clear();
        RenderWorld();
        DrawScreenNamed(g.menuScreen);
        DrawCrosshairPass(0.8f, g.levelFile.empty());
        g.engine.RenderToScreen();
        UpdateTimeElapsed();
        TakeMenuScreenshot();
        if (KeyHeld(kKeyEnter) && g.menuItemConfirms(g.menuChoice)) return;
    }
}

void Confirm() {
    auto& g = G();
    g.sndMenuSelect.Play();
    ApplyMenuChoice();
    g.prevMenuScreen = g.menuScreen;
    // An option screen chosen from the pause menu: the pause menu runs it next.
    if (IsPause(g.menuScreen) && g.menuChoice > kPauseQuit) g.menuScreen = "";
}

void SlideOut() {
    auto& g = G();
    do {
        // The crosshair drifts off past the top-left corner.
        g.menuCursorX = g.menuCursorX - g.menuCursorX * 0.5f * g.TimeElapsed - 1;
        g.menuCursorY = g.menuCursorY - g.menuCursorY * 0.5f * g.TimeElapsed - 1;
        if (IsPause(g.menuScreen) && g.menuChoice != kPauseQuit) g.hudSlide = g.hudSlide + kHudStep * g.TimeElapsed;
        g.menuSlide = g.menuSlide + kSlideStep * g.TimeElapsed;
        g.engine.Clear();
        RenderWorld();
        DrawHud();
        DrawScreenNamed(g.prevMenuScreen);
        DrawCrosshairPass(0.8f, false);
        g.engine.RenderToScreen();
        UpdateTimeElapsed();
    } while (g.hudSlide <= -6 && g.menuSlide <= 0);
}

}  // namespace

void SlideMenuIn() { SlideIn(); }

void SlideMenuOut() {
    G().prevMenuScreen = G().menuScreen;
    SlideOut();
}

void RunMenu() {
    // A pad moves and confirms in a menu, and goes back to what it did after.
    PadUse before = CurrentPadUse();
    UsePad(PadUse::kMenus);
    G().menuChoice = OpeningChoice();
    BeginMenuMouse();
    SlideIn();
    Interact();
    Confirm();
    SlideOut();
    UsePad(before);
}

void HandleMenuInput() {
    const std::string& screen = G().menuScreen;
    if (screen == "SelectLevel") {
        RunLevelList();
    } else if (screen == "SoundOptions") {
        HandleSoundOptionKeys();
    } else if (screen == "GraphicsOptions") {
        HandleGraphicsOptionKeys();
    } else if (screen == "ControlOptions") {
        HandleControlOptionKeys();
    } else if (screen == "GameSettings" || screen == "PadControls") {
        HandleGameSettingsKeys();
    }
}

void ApplyMenuChoice() {
    const std::string& screen = G().menuScreen;
    if (screen == "SoundOptions") {
        ApplySoundOptions();
    } else if (screen == "GraphicsOptions") {
        ApplyGraphicsOptions();
    } else if (screen == "ControlOptions") {
        ApplyControlOptions();
    } else if (screen == "GameSettings" || screen == "PadControls") {
        ApplyGameSettings();
    }
}
