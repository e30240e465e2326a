// The two ways the world is drawn: a run's view and the menu backdrop.
#pragma once

void DrawSky();
void DrawMenuBackdrop();

// How far floodlight k stands from the view point that culls level objects.
float FloodlightDistance(int k);
