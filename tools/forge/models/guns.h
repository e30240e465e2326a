// The pistol and the uzi, built in a gun joint's frame: barrel along +z,
// the muzzle at `muzzle` from the joint, the grip through the fist at z = gripZ.
// Texture: the gun's side view with the muzzle to the right, top up.
#pragma once

#include "recipe.h"

namespace forge::models {

void AddPistol(Part& part, int joint, V3 jointBind, V3 muzzle, float gripZ = 0.1f);
void AddUzi(Part& part, int joint, V3 jointBind, V3 muzzle, float gripZ = 0.1f);

}  // namespace forge::models
