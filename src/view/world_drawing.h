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
// The floodlights' poles and lamps nearer than `reach` to that point.
void DrawFloodlightsWithin(float reach);

// The two enemy sets on show: each one's actor and gun, then its legs, arms
// and head unless they are left out (the photo mode leaves them out).
enum class EnemyBodyParts { kDrawn, kLeftOut };
void DrawEnemySets(EnemyBodyParts parts);
