// The main-menu backdrop level, which the game loads after every run.
#pragma once

#include <string>

inline constexpr const char* kMenuLevelFile = "MainMenu\\MainMenu.lvl";

// The file names the menu level, whatever its case or slashes.
bool IsMenuLevel(const std::string& levelFile);

// The pause menu's Quit, as menuChoice holds it when the pause menu closes:
// the run ends at the frame loop's leave step, and the game goes back to the
// menu level (or on to the course a run's end chose). The results and a
// replay's end leave a run the same way; the pause menu's items after it
// open the option screens.
constexpr int kPauseQuit = 3;
