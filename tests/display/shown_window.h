// What the X server shows in a window, for checking the picture's scaling.
// Kept apart because Xlib's macros collide with GoogleTest's names.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

// 0xRRGGBB per pixel, rows from the top. False when the window is not an X11 one.
bool ReadShownWindow(SDL_Window* window, int* width, int* height, std::vector<uint32_t>* pixels);

// Ends the X client that owns the window, as `xdotool windowkill` does: the
// server closes that client's connection. False when the window is not an X11 one.
bool KillWindowsClient(SDL_Window* window);

// Destroys the window through a connection of its own, as `xdotool
// windowclose` does, and waits until the window's own connection has heard.
bool DestroyWindowFromOutside(SDL_Window* window);
