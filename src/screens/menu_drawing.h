// Pieces every menu screen draws with. Screen x coordinates are given where
// the picture stands in place; the drawn x is that minus (700 + menuSlide),
// so a screen is in place at menuSlide -700 and 700 pixels to the left at 0.
// y coordinates never slide.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The drawn x of an in-place x.
float SlideX(float x);
// A named picture, untinted and whole, at the sliding rectangle.
void DrawScreenPicture(const std::string& texture, float x1, float y1, float x2, float y2);
// The three quarters of the menu backdrop.
void DrawBackdrop();
// A panel's ground beside a list, in-place corners: dark and see-through
// like the menus' own, with a light rim.
void DrawPanelGround(float left, float top, float right, float bottom);
// An item bullet at the given corners.
void DrawBullet(float x1, float y1, float x2, float y2);
// The credits picture in the bottom-left corner; it does not slide.
void DrawCreditsPicture();
// The green crosshair through (menuCursorX, menuCursorY), inside a 2D block.
void DrawCrosshairLines(float alpha);
// A 2D block of its own after the screen picture: the crosshair and, when
// asked, the credits picture.
void DrawCrosshairPass(float alpha, bool withCredits);
// The crosshair eases toward the selected item's marker.
void EaseCrosshairToChoice();
// Draws one picture of the screen with that name and its hint line; nothing
// for an unknown or empty name.
void DrawScreenNamed(const std::string& screen);
// The hint line of the screen named in menuScreen, in a 2D block of its own.
void DrawHintPass();
// How a scrolling list of nine rows looks on its screen (the level list,
// the music folders): a marker and a line of text a row, 19 pixels apart,
// and an arrow (a picture turned end over end by its corners) where more
// rows lie below or above.
struct ListLook {
    const char* marker;          // an entry's row
    const char* selectedMarker;  // the selected row, entry or not
    float markerX, textX, firstRowY;
    std::array<float, 4> moreBelow, moreAbove;  // the arrow's x1, y1, x2, y2
    int firstRow;                               // the list's top row (back, play), above its entries
};
// Rows listTop to `lastRow` of a list of `count` entries (rows 0 on), each
// with its text, and the arrows.
void DrawListRows(const ListLook& look, int count, int lastRow, std::string (*rowText)(int row));

// Clear, the world, the screen, the crosshair pass, present: the frame of a
// list or capture loop waiting inside a screen.
void PresentWaitingFrame(void (*drawScreen)(), bool withCredits);
