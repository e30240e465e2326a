// Numbers as the HUD and the option screens write them: a format pattern of
// "0" digits, padded with leading zeros, with other characters copied
// ("00:" gives 03:, "00.00" gives 07.53), drawn one picture "HUD" & c per
// character.
#pragma once

#include <string>
#include <string_view>

// The value rounded to the pattern's decimals (halves to even).
std::string FormatNumber(double value, const std::string& pattern);
// One character's picture at a fixed rectangle; nothing when the font has no
// picture for it.
void DrawHudCharacter(std::string_view c, float x1, float y1, float x2, float y2);
// The same at a rectangle that slides with the menu screen.
void DrawSlidingCharacter(std::string_view c, float x1, float y1, float x2, float y2);
