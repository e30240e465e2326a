// The game pad as the game uses it. Riding, the left stick and the d-pad
// steer, the right stick looks, Start pauses, and every other control is on
// the pad button the settings give it (by default A jumps, RB speeds, X, Y,
// B, LB and the d-pad's up and down grab, RT fires, LT changes weapon, Back
// takes a screenshot, LS skips the song and RS goes back to the course);
// Guide shows how to play. In the menus the d-pad and the
// left stick move, A confirms, B and Start are Escape, Y is F2 (the settings
// screens of Graphics Options and Control Options). A pad button acts as
// the key bound to its control does, so every rule of the game holds for it.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

// The pad buttons a control can have, as settings.txt and the Pad controls
// screen name them; "none" first.
const std::vector<const char*>& PadButtonChoices();
// The pad input of a choice; PadInput::kCount for "none".
PadInput PadButtonOfChoice(int choice);

enum class PadUse { kRiding, kMenus };
// The bindings of riding or of the menus, made from the settings and the
// keys bound to the controls now.
void UsePad(PadUse use);
PadUse CurrentPadUse();

// How the help names the first pad input riding gives a key (the key of a
// control, Escape, Tab, kPadFireButton ...), in lower case ("a", "rb",
// "d-pad left"); "" for none.
std::string PadLabelFor(int target);
