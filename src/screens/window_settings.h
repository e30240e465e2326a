// The window as the game's own settings keep it: full screen or a window of
// the size it had last, and the wide picture. The command line's --windowed
// and --fullscreen choose for one run without changing the settings; Alt+Enter
// and resizing the window change them, and the game keeps the change when it
// ends.
#pragma once

#include "engine/context.h"

// The engine's window choices from the settings and the command line, before
// the window opens.
void ChooseWindow(eng::Config* config);
// Once the window is open: the fields follow it, the wide picture and the
// icon are set, and the player's changes to the window are followed.
void FollowWindow();
// The rows' actions on the settings screen.
void ApplyFullScreen();
void ApplyWidePicture();
// At the end of the game: a window the player changed is written to the
// settings file, the file's other settings as they are there.
void KeepWindowSettings();
