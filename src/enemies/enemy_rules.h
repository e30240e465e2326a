// The parts of one frame of enemy behaviour for model set k, in the order
// UpdateEnemies runs them.
#pragma once

// A dead enemy whose death animation has played through lies frozen, and the
// first time it does a blood pool is laid under it; a record whose health ran
// out while aiming falls.
void ApplyDeathRules(int k);
// Firing at the rider when the set has a line of sight and a reason to fire.
void FireAtRider(int k);
