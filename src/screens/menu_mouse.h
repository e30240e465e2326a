// The mouse in the menus, beside the keys (which work exactly as without
// it): moving the pointer over an item selects it, a left press on an item
// does what Enter does for as long as the button stays down, a press on a
// value's arrow holds Left or Right, and in the level list and the music
// browser the pointer picks a row and the wheel scrolls. The pointer only
// selects when it moves, so one resting on the screen takes nothing from the
// keys.
#pragma once

#include <string_view>

// A screen begins: the cursor is shown and where it rests now counts as seen.
void BeginMenuMouse();
// A run begins or goes on: the cursor is hidden, and what the mouse did in
// the menus (the wheel's scrolling above all) is no turn of the view.
void EndMenuMouse();

// Once per interactive frame of a screen.
void UpdateMenuMouse();
// Once per frame of a list (rows first..last, nine shown from listTop, each
// 19 high from rowsTop, between rowLeft and rowRight): the pointer picks a
// row, a press on one holds Enter, the wheel scrolls. True when the
// selection moved.
bool UpdateListMouse(int first, int last, float rowsTop, float rowLeft, float rowRight, bool withSound);
// Only the button: lets a click that stands for Enter end with its release.
// True when it was pressed since the last reading.
bool UpdateMenuMouseButton();

// What the mouse holds of the menu keys: Enter while a click lasts, Left or
// Right while a value's arrow is pressed.
bool MouseHoldsKey(int code);

// The item under a point of the picture, or 0: each item takes the line of
// its marker, from just left of the marker to the next item on its line.
int MenuItemAt(float x, float y);
// The screens' drawing tells where the value arrows are (drawn corners).
void ForgetMenuArrows();
void NoteMenuArrow(std::string_view texture, float x1, float y1, float x2, float y2);
