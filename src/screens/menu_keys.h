// The keys of the menus and their repeat gates. A held key repeats its
// action whenever its gate has opened again: the gate opens once the time of
// day has passed the last accepted menu key by the gate's delay, the two
// sides compared as Singles.
#pragma once

constexpr int kKeyEscape = 1;
constexpr int kKeyEnter = 28;
constexpr int kKeyF1 = 59;
constexpr int kKeyUp = 200;
constexpr int kKeyLeft = 203;
constexpr int kKeyRight = 205;
constexpr int kKeyDown = 208;

// Delays of the gates, in seconds.
constexpr float kMoveDelay = 0.15f;    // Up and Down between items
constexpr float kSliderDelay = 0.02f;  // volume and draw-distance sliders
constexpr float kKeyDelay = 0.2f;      // every other menu key

// Held on the keyboard, or by the mouse standing in for it (menu_mouse.h).
bool KeyHeld(int code);
// The gate of `delay` seconds is open now.
bool GateOpen(float delay);
// The key is held and its gate open; taking it closes the gate again.
bool TakeKey(int code, float delay);
// The last accepted menu key was now.
void CloseGate();
// The screenshot control held in a menu: a screenshot in every frame once the
// gate of the other menu keys is open (the gate is not closed by it).
void TakeMenuScreenshot();
// Waits, polling the keyboard without drawing, until Enter is up (and a
// click that stood for it has ended).
void WaitForEnterRelease();
