// The view of a dead rider: the camera circles the body.
#pragma once

#include <functional>

// Ten seconds after death it opens the pause menu, once.
void ShowDeathView();

// What opening the pause menu runs: RunPauseMenu, unless a test watches it.
std::function<void()>& DeathViewPauseMenu();
