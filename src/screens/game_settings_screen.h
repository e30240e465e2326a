// "Game settings": the game's own settings (game_settings.h) as a menu
// screen, opened with F2 from the graphics screen. One row a setting of the
// table that is shown on screen, in table order, with its label and value;
// Left and Right change the value, Accept writes settings.txt and Back puts
// the old values back.
#pragma once

#include <vector>

#include "screens/game_settings.h"

// The key that opens the screen from the graphics screen, and its name there.
constexpr int kGameSettingsKey = 60;  // F2
// The screen has room for this many rows above Accept and Back.
constexpr size_t kGameSettingsRows = 13;

// The item table and the copies Back puts back; names the screen in
// menuScreen, ready for RunMenu.
void PrepareGameSettings();
// Slides the screen below out, runs the settings screen, and brings the
// screen below back as it was.
void RunGameSettingsOverMenu();
void DrawGameSettings();
void HandleGameSettingsKeys();
void ApplyGameSettings();

// The rows the screen lists: those of the game's table shown on screen, or
// of a table a test gives (nullptr: the game's again).
std::vector<const GameSetting*> GameSettingsOnScreen();
void ListGameSettingsOnScreen(const std::vector<GameSetting>* table);
