// One stay in the main menu, with the rider seated at the menu level's seat
// as the backdrop, until a level is chosen or the player leaves the game.
#include <array>

#include "frame/file_listing.h"
#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"

namespace {

struct MenuItem {
    int x, y;
    bool confirms;
};

template <size_t N>
void SetMenuItems(const std::array<MenuItem, N>& items) {
    auto& g = G();
    g.menuItemCount = static_cast<int16_t>(N);
    for (size_t i = 0; i < N; ++i) {
        int k = static_cast<int>(i) + 1;
        g.menuItemX(k) = static_cast<int16_t>(items[i].x);
        g.menuItemY(k) = static_cast<int16_t>(items[i].y);
        g.menuItemConfirms(k) = items[i].confirms;
    }
}

constexpr std::array<MenuItem, 5> kMainItems{{
    {38, 215, true}, {63, 265, true}, {38, 415, true}, {63, 465, true}, {88, 515, true}}};
constexpr std::array<MenuItem, 1> kSelectLevelItems{{{38, 235, true}}};
constexpr std::array<MenuItem, 5> kSoundItems{{
    {38, 185, false}, {63, 235, false}, {88, 285, false}, {38, 546, true}, {197, 546, true}}};
constexpr std::array<MenuItem, 16> kControlItems{{
    {38, 185, false}, {38, 215, false}, {52, 285, false}, {52, 310, false}, {52, 335, false}, {317, 335, false},
    {52, 360, false}, {317, 360, false}, {52, 385, false}, {317, 385, false}, {52, 410, false}, {317, 410, false},
    {52, 435, false}, {52, 460, false}, {38, 546, true}, {197, 546, true}}};
constexpr std::array<MenuItem, 6> kGraphicsItems{{
    {38, 215, false}, {63, 265, false}, {88, 315, false}, {113, 365, false}, {38, 546, true}, {197, 546, true}}};

enum MainItem { kSelectLevel = 1, kExit = 2, kSoundOptions = 3, kControlOptions = 4, kGraphicsOptions = 5 };

void SeatRiderAtMenu() {
    auto& g = G();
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
            SetMenuItems(kSoundItems);
            g.effectsPercent = CInt(g.effectsVolume / 40 + 100);
            g.musicPercent = CInt(g.musicVolume / 40.0 + 100);
            g.savedMusicFolder = MainWindow().musicFiles.Path();
            g.listSelection = -2;
            g.listTop = -2;
            g.listActive = false;
            g.menuScreen = "SoundOptions";
            RunMenu();
            break;
        case kControlOptions: {
            SetMenuItems(kControlItems);
            const std::array<int16_t, 12> keys{g.keyJump,  g.keySpeed, g.keyLeft,   g.keyRight,
                                               g.keyScreenshot, g.keySong, g.keyCrail, g.keyIndy,
                                               g.keyMethod, g.keyIguana, g.keyNuclear, g.keyTail};
            for (int k = 0; k < 12; ++k) g.savedKeys(k + 1) = keys[static_cast<size_t>(k)];
            g.savedMouseSensitivity = g.mouseSensitivity;
            g.savedMouseInvert = g.mouseInvert;
            g.savedLookPitch = g.lookPitch;
            g.menuScreen = "ControlOptions";
            RunMenu();
            break;
        }
        case kGraphicsOptions:
            SetMenuItems(kGraphicsItems);
            g.savedDrawDistance = CInt(g.drawDistance);
            g.savedBloodEffects = g.bloodEffects;
            g.savedFallingSnow = g.fallingSnow;
            g.savedShowFrameRate = g.showFrameRate;
            g.menuScreen = "GraphicsOptions";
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

    g.engine.Clear(false);
    RenderWorld();
    DrawHud();
    g.engine.RenderToScreen();
    g.TimeElapsed = 1.0f;

    do {
        SetMenuItems(kMainItems);
        g.menuScreen = "Main";
        g.menuChoice = 1;
        RunMenu();
        RunSubScreen(g.menuChoice);
        WritePreferences();
    } while (g.levelFile.empty() && g.menuChoice != kExit);

    if (g.menuChoice == kExit) QuitGame();
    g.inMenu = false;
    ResetRun();
}
