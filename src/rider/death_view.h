// The view of a dead rider: the camera circles the body.
#pragma once

#include <functional>

// Ten seconds after death it opens the pause menu, once.
void ShowDeathView();
// Seconds from death (deathTime) to the pause menu opening by itself.
constexpr float kPauseAfterDeath = 10.0f;

// What opening the pause menu runs: the game's start (OpenGame) makes it
// RunPauseMenu, a test may watch it instead.
std::function<void()>& DeathViewPauseMenu();
