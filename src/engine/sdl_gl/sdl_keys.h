// The keyboard as the game numbers it: SDL scancodes (physical key positions)
// turned into DirectInput scan codes.
#pragma once

#include <SDL_scancode.h>

#include <span>

namespace eng::sdlgl {

struct KeyMapping {
    SDL_Scancode scancode;
    int code;  // DirectInput scan code, 1..255
};

// Every mapped key. A few DirectInput codes have two SDL scancodes (the same
// physical key reported differently by different keyboards or drivers).
std::span<const KeyMapping> KeyMap();

// 0 for a key the game has no code for.
int DirectInputCode(SDL_Scancode scancode);

}  // namespace eng::sdlgl
