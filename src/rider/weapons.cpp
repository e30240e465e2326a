// Weapon switching, shots and hits.
#include "frame/procedures.h"

void UpdateWeaponSwitch() {}
void UpdateShooting() {}
void UpdateMuzzleFlashLights() {}
