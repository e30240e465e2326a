// The frame: start-up, the frame loop, scripted play, replays and shutdown;
// the one folder that knows every other. What it offers the program, the
// tests and the benchmarks (the start itself is in frame/startup.h).
#pragma once

#include "frame/replay_store.h"
#include "frame/run_replay.h"

void InitEngine();
void SetDefaults();
void RunMainMenu();
void RunGameLoop();
[[noreturn]] void QuitGame();
void ReturnToCourse();
void ReturnOntoTheMap();

// Steps of a frame that join several folders' work (joined_steps.cpp).
// Every asset: the level's, the preferences read and applied, the sounds.
void LoadAssets();
// A rider who has left the course goes back to it, then the collisions.
void CollideWithObjects();
// The rider and the camera placed, then the effects that follow the camera:
// the explosion, the blood pools, the muzzle-flash lights.
void PlaceRiderAndCamera();
// Photo mode; Escape in it ends the program.
void RunPhotoMode();
