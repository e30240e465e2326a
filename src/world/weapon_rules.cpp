/*
 * Copies the constant table of gun rules into the game record for weapons 0 and 1.
 */
#include "world/weapon_rules.h"

void SetWeaponRules() {
    auto& g = G();
    for (int w = 0; w <= 1; ++w) {
        g.weaponFireInterval(w) = kWeaponRules[static_cast<size_t>(w)].fireInterval;
        g.weaponDamage(w) = kWeaponRules[static_cast<size_t>(w)].damage;
    }
}

void FillWeapons() {
    auto& g = G();
    for (int w = 0; w <= 1; ++w) {
        g.weaponClipSize(w) = kWeaponRules[static_cast<size_t>(w)].clipSize;
        g.weaponMaxReserve(w) = kWeaponRules[static_cast<size_t>(w)].maxReserve;
        // Both counts are copied from the limits just set, so those two lines come first.
        g.weaponReserve(w) = g.weaponMaxReserve(w);
        g.weaponClip(w) = g.weaponClipSize(w);
    }
}
