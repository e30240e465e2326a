// The two ways the world is drawn: a run's view and the menu backdrop.
#pragma once

void DrawSky();
void DrawMenuBackdrop();

// A picture laid over the whole 1024x768 screen covers a wider picture when
// every coordinate is this much larger (its lower part reaches further below
// the screen), drawn from the left edge: it grows, it is never stretched.
float CoverScale();

// How far floodlight k stands from the view point that culls level objects.
float FloodlightDistance(int k);
