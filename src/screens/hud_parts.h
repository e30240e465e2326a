// The parts of the heads-up display, in the order DrawHud draws them.
#pragma once

#include <string>
#include <string_view>

// A whole picture, untinted, at a fixed rectangle (pictures of the HUD do
// not slide with the menus).
void DrawHudPicture(std::string_view texture, float x1, float y1, float x2, float y2, float u1 = 0,
                    float v1 = 0, float u2 = 1, float v2 = 1);

// The trick words' widths and offsets, worked out from the last flight.
void LayOutTrickWords();
// The trick words slide in, hold and slide out; "Combo" pulses and shows
// when a kill and a trick are announced at the same landing; then the words
// themselves and the kill word.
void DrawAnnouncements();
// F1 switches the overlay of rider values; a text block of its own.
void DrawDebugOverlay();
