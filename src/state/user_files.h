// Where the files the game writes go: preferences.txt, Screenshots\ and the
// engine's log. Beside a writable data folder (a build, a modder's copy)
// they live in the data folder; when the data folder cannot be written (an
// installed game) or --user-dir is given, they live in the player's own
// folder, $XDG_DATA_HOME/frostrike (by default ~/.local/share/frostrike).
#pragma once

#include <string>

// Decides once at start-up, after dataPath is set. A data folder that does
// not exist is fatal.
void ChooseUserFolder();
// The folder chosen, a game path ending in '/'; the data folder until
// ChooseUserFolder has run.
std::string UserFolder();
bool UserFolderIsDataFolder();
// A file of the user folder ("preferences.txt", "Screenshots\ScreenShot00.bmp").
std::string UserFilePath(const std::string& name);
// The same, with the folders it lies in made first: for writing.
std::string WritableUserFilePath(const std::string& name);
// $XDG_DATA_HOME/frostrike/, falling back on ~/.local/share/frostrike/;
// "" when neither the variable nor a home folder is known.
std::string XdgUserFolder();
