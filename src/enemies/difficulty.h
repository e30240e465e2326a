// How hard the guards are: their bullets' damage, how often an aiming guard
// fires, and the pace of an uzi's burst, by the difficulty setting. Normal
// is the game's own numbers, exactly.
#pragma once

struct DifficultyScale {
    float damage;         // times the weapon's damage
    float freshShotOdds;  // an aiming guard fires when Int(Rnd * odds / (TimeElapsed + 0.01)) = 0
    float burstInterval;  // times the weapon's interval between the shots of a burst
};

enum Difficulty { kEasy = 0, kNormal = 1, kHard = 2 };

// The scale of the difficulty set now (a value out of range plays normal).
const DifficultyScale& GuardDifficulty();
