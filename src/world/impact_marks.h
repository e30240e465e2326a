// Marks that shots leave: impact puffs and bullet holes on ice, shared by
// the rider's shots and the enemies'.
#pragma once

#include "engine/engine.h"

// Puts the first free puff (lowest index, opacity 0 or less) at the point;
// with all ten busy the impact shows none. Returns the puff used, or -1.
int PlacePuff(Vector at, float opacity, float size, float growth, bool blood);
// The next bullet-hole mesh in turn, lying 1 above the ice top at (x, z),
// turned and sized at random.
void PlaceBulletHole(float x, float iceTop, float z);
// The next blood pool in turn, under the body of a rider killed by a bullet,
// lying along the slope; it spreads from a tenth (GrowBloodPools).
void PlaceDeathBloodPool();
// The first ice platform whose footprint holds (x, z), strictly inside; 0 if none.
int IcePlatformAt(float x, float z);
