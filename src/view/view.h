// The view: drawing the world for a run, the menu backdrop, photo mode and screenshots.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "view/world_drawing.h"

void SaveScreenshot();
void RenderWorld();
// Photo mode: the run frozen, a free camera flown over it until Right Shift
// (back to the run) or Escape (the program is to end, which RunPhotoMode in
// frame.h does at once, leaving the scene as it stands).
enum class PhotoModeEnd { kBackToRun, kQuitGame };
PhotoModeEnd FlyPhotoMode();
