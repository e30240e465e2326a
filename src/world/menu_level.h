// The main-menu backdrop level, which the game loads after every run.
#pragma once

#include <string>

inline constexpr const char* kMenuLevelFile = "MainMenu\\MainMenu.lvl";

// The file names the menu level, whatever its case or slashes.
bool IsMenuLevel(const std::string& levelFile);
