// The two guns the rider carries, pistol (0) and uzi (1): the one table of
// their rules, which the record's weapon tables take at start-up and again at
// every run's start.
#pragma once

#include <array>

#include "state/game_state.h"

struct WeaponRules {
    GameState::Single fireInterval;  // seconds between shots with the button held
    GameState::Integer clipSize, maxReserve, damage;
};

inline constexpr std::array<WeaponRules, 2> kWeaponRules{{
    {0.3f, 12, 96, 5},   // the pistol
    {0.07f, 32, 128, 3}, // the uzi
}};

// The fire intervals and the damage of both guns into the record.
void SetWeaponRules();
// The clip and reserve sizes into the record, both guns full.
void FillWeapons();
