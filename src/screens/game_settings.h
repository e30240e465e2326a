// The game's own settings, "settings.txt" in the user folder, beside the
// three-line preferences.txt and independent of it: the things Frostrike
// adds (difficulty, the wide picture, the window, ...). One setting a line:
//
//     # comments and blank lines are kept out of the record
//     difficulty = normal
//     window-width = 1280
//
// Every setting is a whole-number field of the game-state record, so
// scripts and tests can `set` and `dump` it by name. A choice setting holds
// the index of its choice and is written as the choice's name.
//
// A missing file, an unreadable line, an unknown value: that setting keeps
// its standard value, a warning names the file, the line and the problem,
// and the next write puts a whole file back. Lines of names this version
// does not know are kept as they are, so a newer version's settings survive
// a run of an older one.
#pragma once

#include <string>
#include <vector>

#include "state/game_state.h"

// The screen a setting shows on: Game settings, or Pad controls.
enum class SettingsPage { kGame, kPad };

struct GameSetting {
    const char* name;   // in the file: "difficulty"
    const char* label;  // on the settings screen: "Difficulty"
    GameState::Integer GameState::*field;
    GameState::Integer standard;       // the value a new player starts with
    std::vector<const char*> choices;  // "easy", "normal", "hard"; empty for a whole number
    GameState::Integer lowest = 0, highest = 0;  // the range of a whole number
    // False for what the game keeps by itself (the window's size, whether
    // the help was shown): such a setting is in the file but not on screen.
    bool onScreen = true;
    // What a change made on the settings screen does at once (the window
    // goes full screen); none where the game reads the field as it goes.
    // Also called when Cancel puts the old value back.
    void (*apply)() = nullptr;
    SettingsPage page = SettingsPage::kGame;
};

// Every setting of the game, in the order the file and the screen list them.
const std::vector<GameSetting>& GameSettings();

// The user folder's settings.txt.
std::string GameSettingsPath();
// Every setting at its standard value.
void SetStandardGameSettings();
// Standard values, then the file on top; warnings for what is wrong.
void ReadGameSettings();
// Writes every setting (and the kept unknown lines) atomically; a file that
// cannot be written costs a warning, never the old file.
void WriteGameSettings();

// The parts the two above are made of, on any table (for tests and tools).
// ReadGameSettingsText warns as "FILE line N: ..." and returns the lines it
// did not know, to be written back.
std::vector<std::string> ReadGameSettingsText(const std::vector<GameSetting>& table, const std::string& text,
                                              const std::string& fileName);
std::string GameSettingsText(const std::vector<GameSetting>& table, const std::vector<std::string>& keptLines);
// The value as the file and the screen name it: a choice's name or the number.
std::string GameSettingValueText(const GameSetting& setting);
