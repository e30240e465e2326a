// Every loss of the rider's health goes through here, so the screen can say
// what happened: the damage flash shows where a shot came from, and a dead
// rider is told what did it.
#pragma once

#include "state/game_state.h"

enum class HarmCause : GameState::Integer {
    kNone = 0,
    kShot,         // a guard's bullet
    kLanding,      // a landing on a pitched, turned or grabbed board
    kTree,
    kFloodlight,
    kDangerSign,
    kSnowMachine,
    kFence,
    kBanner,       // a banner's pole
    kGuard,        // running into a guard
};

// Takes `loss` off the rider's health (health -= loss, nothing else of the
// rider changes) and remembers the harm; the one that leaves no health is
// the death's cause.
void HarmRider(float loss, HarmCause cause);
// The same for a harm that came from a ground point (a guard's shot).
void HarmRiderFrom(float loss, HarmCause cause, float fromX, float fromZ);
// A new run remembers no harm.
void ForgetHarm();
