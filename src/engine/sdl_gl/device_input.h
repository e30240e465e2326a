// Keyboard and mouse read from SDL into the engine's input state. The mouse
// is held in relative mode while the window has focus and let go when it
// loses it, so the player can leave the game window.
#pragma once

#include <SDL.h>

#include <chrono>

#include "context.h"

namespace eng::sdlgl {

// One notch of the wheel, in the units the game counts the running wheel
// position in (forward positive).
constexpr int kWheelNotch = 120;

class DeviceInput {
public:
    // While the configuration says scripted, the script owns the input state:
    // devices are not read and the mouse is never captured. A script that ends
    // hands the game back to the devices.
    void Attach(SDL_Window* window);
    void Detach();

    void HandleEvent(const SDL_Event& event);
    // Keys and buttons as they are now, with what the driving pad holds
    // through the game's bindings; the pointer over a picture of that size.
    void ReadState(int pictureWidth, int pictureHeight, const PadReading& pad);
    // Puts the cursor on a picture pixel; harmless while the mouse is captured.
    void WarpToPicture(int x, int y, int pictureWidth, int pictureHeight);
    // Frees the mouse (before a message box, on close).
    void ReleaseMouse();
    // Enter reads as up until it is let go (it was half of Alt+Enter).
    void SwallowEnter() { enterSwallowed_ = true; }
    // A free cursor is shown and moves over the window (the menus point with
    // it); otherwise the window holds it hidden for mouse look.
    void SetCursorFree(bool free);

    bool captured() const { return captured_; }
    bool focused() const { return focused_; }

private:
    void Capture(bool capture);
    static bool Scripted();
    void ReadCursor(InputState& input, int pictureWidth, int pictureHeight) const;

    SDL_Window* window_ = nullptr;
    bool focused_ = false;
    bool captured_ = false;
    bool relativeUnsupported_ = false;
    bool enterSwallowed_ = false;
    // The right stick's look: when it was last added, and the pixels' fractions.
    std::chrono::steady_clock::time_point lookRead_{};
    float lookRestX_ = 0, lookRestY_ = 0;
    float wheelRemainder_ = 0;
    bool warpPending_ = false;
    bool cursorFree_ = false;
    int warpX_ = 0, warpY_ = 0;
};

}  // namespace eng::sdlgl
