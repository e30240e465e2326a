/*
 * Keeps the open window and the record's window fields in step. ChooseWindow carries the fields to
 * the engine's configuration; after opening, FollowWindow reads the window back and hooks later
 * changes. The hook and ApplyFullScreen set windowChanged, without which KeepWindowSettings writes
 * nothing.
 */
#include "screens/window_settings.h"

#include <algorithm>

#include "state/game_state.h"
#include "state/program_options.h"
#include "screens/game_settings.h"

namespace {

// Whether the player changed the window in this run (the command line's
// choice for the run is no change).
bool windowChanged = false;

void ReadWindow() {
    auto& g = G();
    int width = 0, height = 0;
    g.engine.GetWindowSize(&width, &height);
    g.fullScreen = g.engine.IsFullscreen() ? 1 : 0;
    // The cap keeps the size within the 16-bit Integer.
    g.windowWidth = static_cast<GameState::Integer>(std::min(width, 16384));
    g.windowHeight = static_cast<GameState::Integer>(std::min(height, 16384));
}

}  // namespace

void ChooseWindow(eng::Config* config) {
    auto& g = G();
    const Options& options = ProgramOptions();
    // The windowed option wins if both are given; with neither, the stored setting decides.
    config->windowed = options.windowed || (!options.fullscreen && g.fullScreen == 0);
    config->windowWidth = g.windowWidth;
    config->windowHeight = g.windowHeight;
}

void FollowWindow() {
    auto& g = G();
    windowChanged = false;
    ReadWindow();
    g.engine.SetWidePicture(g.widePicture != 0);
    g.engine.SetWindowIcon(g.dataPath + "icon.png");
    eng::SetDisplayHook([] {
        ReadWindow();
        windowChanged = true;
    });
}

void ApplyFullScreen() {
    auto& g = G();
    g.engine.SetFullscreen(g.fullScreen != 0);
    ReadWindow();
    windowChanged = true;
}

void ApplyWidePicture() { G().engine.SetWidePicture(G().widePicture != 0); }

void KeepWindowSettings() {
    if (!windowChanged) return;
    auto& g = G();
    // Set aside because ReadGameSettings reloads the settings, then laid over what it read before
    // writing.
    GameState::Integer fullScreen = g.fullScreen, width = g.windowWidth, height = g.windowHeight;
    ReadGameSettings();
    g.fullScreen = fullScreen;
    g.windowWidth = width;
    g.windowHeight = height;
    WriteGameSettings();
}
