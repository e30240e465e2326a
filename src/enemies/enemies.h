// The enemies: the roster of placed guards, the two shown model sets, their behaviour, fire and death.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "enemies/model_sets.h"

void AssignModelSets();
void UpdateEnemies();
void PlaceEnemies();
