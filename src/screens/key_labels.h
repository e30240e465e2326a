// How the help and the hint lines name the keys: the controls by the key
// they are bound to now, the fixed keys by their own names.
#pragma once

#include <string>

#include "state/game_state.h"
#include "rider/rider.h"

using ControlField = GameState::Integer GameState::*;

// The name of the key bound to the control (keyJump ...), as Control
// Options shows it ("space", "lshift").
std::string ControlKeyLabel(ControlField control);

// The keys the game itself gives a job that no control has.
constexpr int kHelpKey = 15;           // Tab: how to play
