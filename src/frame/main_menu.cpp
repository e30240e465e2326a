// One stay in the main menu, with the rider seated at the menu level's seat
// as the backdrop, until a level is chosen (levelFile names it; StartRun
// begins the run) or the player leaves the game.
#include <array>

#include "state/game_state.h"
#include "effects/effects.h"
#include "frame/frame.h"
#include "screens/screens.h"
#include "view/view.h"

namespace {

// The main menu is drawn over the rendered menu level and loops between its item list and the
// sub-screens. RunMainMenu seats the rider, shows one frame, then lets RunMenu leave a choice in
// menuChoice, which RunSubScreen turns into a further menu. The stay ends when levelFile is filled
// or Exit is chosen.
constexpr std::array<MenuItem, 5> kMainItems{{
    {38, 215, true}, {63, 265, true}, {38, 415, true}, {63, 465, true}, {88, 515, true}}};
constexpr std::array<MenuItem, 1> kSelectLevelItems{{{38, 235, true}}};

enum MainItem { kSelectLevel = 1, kExit = 2, kSoundOptions = 3, kControlOptions = 4, kGraphicsOptions = 5 };

void SeatRiderAtMenu() {
    auto& g = G();
    // The camera goes to the level's start point, 9.5 below its height, and the rider is then
    // placed at the camera, so these lines must come before SetPosition.
    g.cameraX = g.startX;
    g.cameraY = g.startY - 9.5f;
    g.cameraZ = g.startZ;
    g.riderModel.SetAnimationByName("Sitting");
    g.riderModel.SetPartModel(1, 2);
    g.riderModel.SetBoneController(1, 165.5f);
    g.riderModel.SetBoneController(0, 174.0f);
    g.riderModel.SetBoneController(2, 170.0f);
    g.riderModel.SetPosition(g.cameraX, g.cameraY, g.cameraZ);
    g.riderModel.SetRotation(0, g.startHeading, 0);
    g.viewFarX = g.viewNearX = g.cameraX;
    g.viewFarZ = g.viewNearZ = g.cameraZ;
}

void RunSubScreen(int item) {
    auto& g = G();
    switch (item) {
        case kSelectLevel:
            SetMenuItems(kSelectLevelItems);
            g.listSelection = -1;
            g.listTop = -1;
            g.listActive = true;
            g.menuScreen = "SelectLevel";
            RunMenu();
            break;
        case kSoundOptions:
            PrepareSoundOptions();
            RunMenu();
            break;
        case kControlOptions:
            PrepareControlOptions();
            RunMenu();
            break;
        case kGraphicsOptions:
            PrepareGraphicsOptions();
            RunMenu();
            break;
        default:
            break;
    }
}

}  // namespace

void RunMainMenu() {
    auto& g = G();
    g.inMenu = true;
    SeatRiderAtMenu();
    UpdateBlowerSource();
    g.plumeSourceY += 4.0f;
    g.hudSlide = -64;
    g.levelFile = "";
    g.music.Pause();

    // One complete frame is put on the screen before the first-start help can appear.
    g.engine.Clear();
    RenderWorld();
    DrawHud();
    g.engine.RenderToScreen();
    ShowHowToPlayOnFirstStart();
    g.TimeElapsed = 1.0f;

    do {
        SetMenuItems(kMainItems);
        g.menuScreen = "Main";
        g.menuChoice = 1;
        RunMenu();
        // Exit has no sub-screen and falls through to the default case.
        RunSubScreen(g.menuChoice);
        // Written after each round, so changed options are kept even when the player goes on to
        // exit.
        WritePreferences();
    } while (g.levelFile.empty() && g.menuChoice != kExit);

    if (g.menuChoice == kExit) QuitGame();
}
