// Keys that do two jobs: a key bound to two controls moves both, and a key
// bound to a control that the game also gives a job of its own (Tab, Escape,
// F1 ...) does that job too. Control Options marks them and says so when
// accepted (accepting stays allowed).
#pragma once

#include <string>

#include "screens/key_labels.h"

// The control's key is also another control's, or one of the game's own keys.
bool ControlKeyShared(ControlField control);
// Each shared key with all it does, as "space: jump and speed"; "" for none.
std::string SharedKeysText();
// The notice the menus show for a while after Control Options was accepted
// with shared keys (menuNoticeText).
void NoteSharedKeysOnAccept();
