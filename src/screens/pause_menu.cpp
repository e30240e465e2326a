// The pause menu: the run stands still and silent behind it until the player
// resumes, restarts or quits; the option screens can be visited on the way.
#include <array>

#include "audio/audio.h"
#include "enemies/enemies.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "world/world.h"
#include "screens/menu_drawing.h"
#include "screens/menu_mouse.h"
#include "screens/option_screens.h"
#include "screens/run_freeze.h"

namespace {

// The numbers are the places in kPauseItems, counted from 1. Those below kSoundOptions leave the
// pause menu and the rest open a screen, so a new item must go on the right side of that line.
enum PauseItem { kResume = 1, kRestart = 2, kQuit = kPauseQuit, kSoundOptions = 4, kControlOptions = 5, kGraphicsOptions = 6 };

// Each place is the middle of the item's bullet in DrawPauseMenu: the bullet from 30, 207 to 46,
// 223 gives 38, 215. Move one and the other must follow.
constexpr std::array<MenuItem, 6> kPauseItems{{
    {38, 215, true}, {63, 265, true}, {88, 315, true}, {38, 415, true}, {63, 465, true}, {88, 515, true}}};

// Enemy and banner actors are held almost still rather than stopped.
constexpr float kHeld = 0.0001f;

bool HasMusic() { return Listings().musicFiles.ListCount() > 0; }

template <class Each>
void ForEachBanner(int last, Each each) {
    auto& g = G();
    for (int i = 0; i <= last; ++i) each(g.bannerActor(i));
}

// For resume, restart and quit it returns before RunMenu, which leaves g.menuScreen at "Pause".
// The Prepare functions change that name, and RunPauseMenu goes by it.
void RunChosenOptionScreen() {
    switch (G().menuChoice) {
        case kSoundOptions: PrepareSoundOptions(); break;
        case kControlOptions: PrepareControlOptions(); break;
        case kGraphicsOptions: PrepareGraphicsOptions(); break;
        default: return;
    }
    RunMenu();
}

}  // namespace

// The rider stops dead at speed 0, while the other actors get kHeld. ThawScene sets the speeds
// again, from fixed or newly drawn values, so none are remembered here.
void FreezeScene() {
    auto& g = G();
    if (g.riderModel.Exists()) g.riderModel.SetAnimationSpeed(0);
    for (int k = 1; k <= 2; ++k)
        ForEachSetActor(k, [](Actor& a) {
            if (a.Exists()) a.SetAnimationSpeed(kHeld);
        });
    ForEachBanner(g.bannerActor.Upper(), [](Actor& a) {
        if (a.Exists()) a.SetAnimationSpeed(kHeld);
    });
}

void ThawScene() {
    auto& g = G();
    if (g.riderModel.Exists()) g.riderModel.SetAnimationSpeed(1.0f);
    for (int k = 1; k <= 2; ++k) {
        if (g.setCorpse(k)) continue;  // a corpse keeps its last pose
        ForEachSetActor(k, [](Actor& a) {
            if (a.Exists()) a.SetAnimationSpeed(30.0f);
        });
    }
    // Each banner flutters at a pace of its own.
    ForEachBanner(g.bannerCount, [](Actor& a) {
        // With Rnd() at 0.5 this is 250 + 700 = 950.
        float speed = static_cast<float>(Int(Rnd() * 500) + 700);
        if (a.Exists()) a.SetAnimationSpeed(speed);
    });
}

// The two menu sounds are spared by their handles, so the select sound that RunPauseMenu has just
// started is heard to its end. The music is paused, not stopped, for ResumeSounds to play on.
void SilenceRun() {
    auto& g = G();
    eng::Handle menuMove = g.sndMenuMove.handle(), menuSelect = g.sndMenuSelect.handle();
    ForEachSoundEffect([&](auto& sound) {
        if (sound.Exists() && !(sound.handle() == menuMove) && !(sound.handle() == menuSelect)) sound.Stop();
    });
    if (HasMusic()) g.music.Pause();
}

void ResumeSounds() {
    auto& g = G();
    g.sndBlower.Play();
    g.sndWind.Play();
    // -4000 is 0 percent on the sound screen, so music turned all the way down stays paused.
    if (HasMusic() && g.musicVolume > -4000) g.music.Play();
}

void RunPauseMenu() {
    auto& g = G();
    g.sndMenuSelect.Play();
    g.gamePaused = true;
    // Freezing and silencing come before the first menu frame, so the scene behind the menu is
    // already still.
    FreezeScene();
    SilenceRun();
    g.menuCursorX = 0;
    g.menuCursorY = 0;
    for (;;) {
        // Set again on every pass, because an option screen puts its own items into the same
        // table.
        SetMenuItems(kPauseItems);
        g.menuScreen = "Pause";
        RunMenu();
        RunChosenOptionScreen();
        // An option screen was shown: the pause screen comes back.
        if (g.menuScreen != "Pause") continue;
        // Reached only with a choice made on the pause screen itself. After an option screen
        // g.menuChoice may hold that screen's item, and a 2 from there would otherwise pass for
        // Restart.
        if (g.menuChoice < kSoundOptions) break;
    }
    // Written once, after the last option screen has closed, whichever way the menu is left.
    WritePreferences();
    g.gamePaused = false;
    g.hudSlide = 0;
    g.menuSlide = 0;
    ThawScene();
    // Resume and restart go back to a run, so the pointer is hidden and the sounds return.
    // Quitting leads to the menu level instead, so it does neither.
    if (g.menuChoice != kQuit) {
        EndMenuMouse();
        ResumeSounds();
        if (g.menuChoice == kRestart) ResetRun();
    } else {
        ResetRun();
        g.levelFile = "MainMenu\\MainMenu.lvl";
    }
}

void DrawPauseMenu() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawScreenPicture("HUDresume", 50, 200, 178, 216);
    DrawScreenPicture("HUDrestart", 75, 250, 203, 266);
    DrawScreenPicture("HUDquit", 100, 300, 356, 316);
    DrawScreenPicture("HUDsoundoptions", 50, 400, 306, 416);
    DrawScreenPicture("HUDcontroloptions", 75, 450, 331, 466);
    DrawScreenPicture("HUDgraphicsoptions", 100, 500, 356, 516);
    DrawBullet(30, 207, 46, 223);
    DrawBullet(55, 257, 71, 273);
    DrawBullet(80, 307, 96, 323);
    DrawBullet(30, 407, 46, 423);
    DrawBullet(55, 457, 71, 473);
    DrawBullet(80, 507, 96, 523);
    g.screen2D.EndDrawing();
}
