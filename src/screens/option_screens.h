// The option screens as the main menu and the pause menu open them, and the
// per-screen parts of the menu framework.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"
#include "world/menu_level.h"

// The pause menu's Quit, kPauseQuit, is in world/menu_level.h beside the
// menu level it goes back to: the race and the replays leave a run by it too.

// Each sets the screen's item table, copies the settings it can put back on
// cancel, and names it in menuScreen, ready for RunMenu.
void PrepareSoundOptions();
void PrepareControlOptions();
void PrepareGraphicsOptions();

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

// The twelve control keys in the order savedKeys keeps them.
using KeyField = int16_t GameState::*;
const std::array<KeyField, 12>& SavedKeyOrder();

// The current screen slides in from the left or out past it, as RunMenu
// slides it: for a screen opened over another.
void SlideMenuIn();
void SlideMenuOut();

// Per-frame keys of a screen (HandleMenuInput) and what its closing does
// (ApplyMenuChoice).
void RunLevelList();
void HandleSoundOptionKeys();
void ApplySoundOptions();
void HandleGraphicsOptionKeys();
void ApplyGraphicsOptions();
void HandleControlOptionKeys();
void ApplyControlOptions();
