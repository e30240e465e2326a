// The effects: what a ride leaves in the air and on the snow (plume, blower, floodlights, spray,
// puffs, snowfall, the explosion, blood pools, impact marks, muzzle-flash lights).
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "effects/plume.h"

void UpdatePlume();
void DrawPlume();
void UpdateBoardSpray();
void UpdatePuffs();
void UpdateSnowfall();
void AnimateExplosion();
void UpdateMuzzleFlashLights();
void UpdateBlowerSource();
void SelectFloodlights();
// Every blood pool that is still spreading grows, more slowly under a dead rider.
void GrowBloodPools();
