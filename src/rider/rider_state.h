// Shared steps of the rider's state machine, the crash sequence and death.
#pragma once

#include <string>
#include <string_view>

#include "state/game_state.h"

// Makes `name` the rider's state and starts that animation from its beginning.
void StartRiderAnim(std::string_view name);

// Forgets the tricks, kill and timing of the flight so far (at a take-off).
// A roll-off from a rising crouch keeps a kill announcement already showing.
enum class KillAnnouncement { kClear, kKeep };
void ClearFlightRecord(KillAnnouncement announcement);

// The grabs in the order their controls are tested.
struct Grab {
    const char* firstStage;
    const char* secondStage;
    const char* thirdStage;
    const char* trickName;
    GameState::Boolean GameState::*held;
};
constexpr int kGrabCount = 6;
extern const Grab kGrabs[kGrabCount];
bool IsThirdGrabStage(const std::string& anim);

// Judges the rider on the ground: a pitched board, a board turned across the
// travel direction or a grab still held is a crash. True when one began.
bool JudgeLanding();

// The end of "WipeoutExtension" with no health left.
void KillRider();
