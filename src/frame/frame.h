// The frame: start-up, the frame loop, scripted play and shutdown;
// the one folder that knows every other. What it offers the program, the
// tests and the benchmarks (the start itself is in frame/startup.h).
#pragma once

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
// A replay watched to its end: the record put back, then the results of the
// run it showed again, or the program's end when it was asked to quit after.
void EndPlayback();
