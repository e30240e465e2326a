// The player's settings file, "preferences.txt": three
// lines (sound, controls, graphics) of comma-separated values, each line
// ending in CR LF. ReadPreferences and WritePreferences (screens.h) are
// the game's two uses of it.
//
// A missing file, a missing line or value, a value that does not read, or a
// music folder that is gone: that setting takes its default, a warning names
// the file and the problem, and the next write puts a complete file back.
#pragma once

#include <string>

// The player's preferences.txt: in the data folder, or in the user folder
// when the game's writable files live there (state/user_files.h).
std::string PreferencesPath();
// dataPath & "preferences.txt", read while the player has no file of their own.
std::string DefaultPreferencesPath();
// The data folder's own "Music" folder, the music folder by default.
std::string DefaultMusicFolder();
// Every setting of the file at its default.
void SetDefaultPreferences();
