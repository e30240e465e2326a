// The player's settings file, "preferences.txt" in the data folder: three
// lines (sound, controls, graphics) of comma-separated values, each line
// ending in CR LF. ReadPreferences and WritePreferences (procedures.h) are
// the game's two uses of it.
//
// A missing file, a missing line or value, a value that does not read, or a
// music folder that is gone: that setting takes its default, a warning names
// the file and the problem, and the next write puts a complete file back.
#pragma once

#include <string>

// dataPath & "preferences.txt".
std::string PreferencesPath();
// The data folder's own "Music" folder, the music folder by default.
std::string DefaultMusicFolder();
// Every setting of the file at its default.
void SetDefaultPreferences();
