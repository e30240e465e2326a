// "Game settings" and "Pad controls": the game's own settings
// (game_settings.h) as menu screens, opened with F2 from the graphics screen
// and the controls screen. One row a setting of the table that is shown on
// the screen's page, in table order, with its label and value; Left and
// Right change the value, Accept writes settings.txt and Back puts the old
// values back.
#pragma once

#include <vector>

#include "screens/game_settings.h"

// The key that opens the screens from the graphics and controls screens.
constexpr int kGameSettingsKey = 60;  // F2
// The screen has room for this many rows above Accept and Back.
constexpr size_t kGameSettingsRows = 13;

// The item table and the copies Back puts back; names the screen in
// menuScreen ("GameSettings", "PadControls"), ready for RunMenu.
void PrepareSettingsScreen(SettingsPage page);
inline void PrepareGameSettings() { PrepareSettingsScreen(SettingsPage::kGame); }
// Slides the screen below out, runs the page's settings screen, and brings
// the screen below back as it was.
void RunSettingsOverMenu(SettingsPage page);
void DrawGameSettings();
void HandleGameSettingsKeys();
void ApplyGameSettings();

// The rows a page lists: those of the game's table shown on screen, or of a
// table a test gives (nullptr: the game's again). GameSettingsOnScreen is
// the page of the screen in menuScreen.
std::vector<const GameSetting*> SettingsRows(SettingsPage page);
std::vector<const GameSetting*> GameSettingsOnScreen();
void ListGameSettingsOnScreen(const std::vector<GameSetting>* table);
