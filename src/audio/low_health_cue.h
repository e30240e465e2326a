// The low-health warning: a heartbeat that loops while a living rider has
// less than a quarter of the health left, whatever the blood option says.
#pragma once

// Health below this (and above 0) is low.
constexpr float kLowHealth = 0.25f;

// Loads SFX\lowhealth.wav as sndLowHealth at the effects volume, looping.
// A data folder without the file goes without the warning (and says so).
void LoadLowHealthCue();
// Once per frame of a run: the heartbeat starts when health turns low and
// stops when the rider dies or the run restarts; the pause menu silences it
// with the other effects, and it beats again once the run goes on.
void UpdateLowHealthCue();
// True while the rider lives with low health.
bool HealthIsLow();
