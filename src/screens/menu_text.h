// Words written with the menu's bitmap font: each character c is the 16 x 16
// picture "HUD" followed by c, placed left to right from a start point with
// an advance that depends on the character. A character without a picture
// leaves its gap and draws nothing.
#pragma once

#include <cstdint>
#include <string>

// The text as the list screens show it: lower case, with the characters the
// font lacks replaced by ones it has ("Rock & Roll (Live)" -> "rock + roll [live]").
std::string ListText(const std::string& text);
// A file or folder name from its in-place start point; spaces are skipped and
// the text is cut once it has run past 375 pixels.
void DrawListText(const std::string& text, float x, float y);
// How far DrawListText's text reaches from its start point, uncut.
float ListTextWidth(const std::string& text);
// A key name from its in-place start point, every character drawn, no limit.
void DrawKeyNameText(const std::string& text, float x, float y);
// How far DrawKeyNameText's text reaches.
float KeyNameTextWidth(const std::string& text);

// The game's own words in the menu font (hint lines, notices, the help):
// written as they are (lower case; the font has no capitals), spaces left
// blank, characters stepping as in the lists. `size` is a character's height
// and width (16 in the menus); `color` tints every character (-1 untinted).
float MenuWordsWidth(const std::string& text, float size = 16);
// At a fixed place, not sliding with the menus.
void DrawMenuWords(const std::string& text, float x, float y, int32_t color = -1, float size = 16);
// From an in-place start point, sliding with the screen.
void DrawSlidingMenuWords(const std::string& text, float x, float y, int32_t color = -1, float size = 16);
