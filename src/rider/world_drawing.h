// The two ways the world is drawn: a run's view and the menu backdrop.
#pragma once

void DrawSky();
void DrawMenuBackdrop();
