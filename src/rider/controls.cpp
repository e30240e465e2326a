// Mouse look, render-mode keys and the configurable controls.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"

namespace {

constexpr int kKeyF3 = 61;
constexpr int kKeyF4 = 62;
constexpr int kKeyF5 = 63;

constexpr int kRenderPoints = 1;
constexpr int kRenderWireframe = 2;
constexpr int kRenderSolid = 3;

float LimitTo(float value, float limit) {
    if (std::fabs(value) > limit) return static_cast<float>(Sgn(value)) * limit;
    return value;
}

}  // namespace

void UpdateMouseLook() {
    auto& g = G();
    // The old wheel reading is saved before the new one replaces it; UpdateCameraZoom compares the
    // two, and would see no movement if they were read in the other order.
    g.prevMouseWheel = g.mouseWheel;
    MouseState mouse = g.inputDevice.GetMouseState();
    g.mouseDX = mouse.dx;
    g.mouseDY = mouse.dy;
    g.fireHeld = mouse.button1;
    g.switchHeld = mouse.button2;
    g.mouseWheel = mouse.wheel;

    // The yaw is an offset in radians that AimChaseCamera adds to the travel direction, so the
    // view stays within 0.8 either side of it. From 0.75, a change of 0.1 stops at 0.8.
    g.lookYaw = LimitTo(g.lookYaw - g.TimeElapsed * g.mouseSensitivity * static_cast<float>(g.mouseDX), 0.8f);
    // mouseInvert is left out here because AimChaseCamera applies it to the sine of the pitch.
    g.lookPitch = LimitTo(g.lookPitch - g.TimeElapsed * g.mouseSensitivity * static_cast<float>(g.mouseDY), 0.7f);
}

// F5 is tested last, so pressing it with another mode key still ends solid.
void CheckRenderModeKeys() {
    auto& g = G();
    if (g.inputDevice.IsKeyDown(kKeyF3)) g.scene.SetRenderMode(kRenderWireframe);
    if (g.inputDevice.IsKeyDown(kKeyF4)) g.scene.SetRenderMode(kRenderPoints);
    if (g.inputDevice.IsKeyDown(kKeyF5)) g.scene.SetRenderMode(kRenderSolid);
}

void PollControls() {
    auto& g = G();
    struct Binding {
        GameState::Integer GameState::*key;
        GameState::Boolean GameState::*held;
    };
    // Members are bound, not key numbers, so a control given another key answers to it at the next
    // poll.
    static constexpr Binding kBindings[] = {
        {&GameState::keyJump, &GameState::jumpHeld},
        {&GameState::keySpeed, &GameState::speedHeld},
        {&GameState::keyLeft, &GameState::leftHeld},
        {&GameState::keyRight, &GameState::rightHeld},
        {&GameState::keyScreenshot, &GameState::screenshotRequested},
        {&GameState::keySong, &GameState::nextSongHeld},
        {&GameState::keyCrail, &GameState::crailHeld},
        {&GameState::keyIndy, &GameState::indyHeld},
        {&GameState::keyMethod, &GameState::methodHeld},
        {&GameState::keyIguana, &GameState::iguanaHeld},
        {&GameState::keyNuclear, &GameState::nuclearHeld},
        {&GameState::keyTail, &GameState::tailHeld},
    };
    // The flags are rebuilt at each call and stay true for as long as the key is down. Two
    // controls sharing a key are both held.
    for (const Binding& b : kBindings) g.*b.held = false;
    for (const Binding& b : kBindings)
        if (g.inputDevice.IsKeyDown(g.*b.key)) g.*b.held = true;
}
