// The input as the devices (or the script) put it in, and as the game reads
// it: in a scripted run the same state; on the devices a copy each hook
// takes over, so a frame's input holds still for the whole frame.
#include <cmath>
#include <cstdint>

#include "context.h"
#include "engine_state.h"

namespace eng {

namespace {

struct Inputs {
    InputState input;
    InputState gameInput;  // on the devices: what the last hook took over
};

[[gnu::always_inline]] inline Inputs& TheInputs() {
    static Inputs inputs;
    return inputs;
}

}  // namespace

InputState& Input() { return TheInputs().input; }

InputState& GameInput() {
    Inputs& in = TheInputs();
    return GetConfig().scripted ? in.input : in.gameInput;
}

// What the devices brought since the last hook becomes the game's input.
void TakeOverDevices() {
    InputState& devices = TheInputs().input;
    InputState& game = TheInputs().gameInput;
    for (size_t code = 0; code < devices.keys.size(); ++code) {
        if (devices.pressedSinceRead[code]) game.pressedSinceRead[code] = true;
        devices.pressedSinceRead[code] = false;
    }
    game.keys = devices.keys;
    game.mouseDX += devices.mouseDX;
    game.mouseDY += devices.mouseDY;
    devices.mouseDX = devices.mouseDY = 0;
    game.button1 = devices.button1;
    game.button2 = devices.button2;
    game.button3 = devices.button3;
    game.wheel = devices.wheel;
    game.button1Presses = devices.button1Presses;
    game.cursorX = devices.cursorX;
    game.cursorY = devices.cursorY;
    game.cursorInPicture = devices.cursorInPicture;
}

void ScriptKey(int code, bool down) {
    if (code < 0 || code > 255) return;
    InputState& in = TheInputs().input;
    if (down) in.padUsedLast = false;
    if (down && !in.keys[static_cast<size_t>(code)]) in.pressedSinceRead[static_cast<size_t>(code)] = true;
    in.keys[static_cast<size_t>(code)] = down;
}

void ScriptMouseMove(int32_t dx, int32_t dy) {
    TheInputs().input.mouseDX += dx;
    TheInputs().input.mouseDY += dy;
}

void ScriptButton(int button, bool down) {
    InputState& in = TheInputs().input;
    if (button == 1 && down && !in.button1)
        in.button1Presses = static_cast<int32_t>(static_cast<uint32_t>(in.button1Presses) + 1);
    if (button == 1) in.button1 = down;
    if (button == 2) in.button2 = down;
    if (button == 3) in.button3 = down;
}

void ScriptWheel(int32_t delta) { TheInputs().input.wheel = WheelMovedBy(TheInputs().input.wheel, delta); }

void ScriptCursor(float x, float y) {
    InputState& in = TheInputs().input;
    in.cursorX = x;
    in.cursorY = y;
    in.cursorInPicture = x >= 0 && x < 1024 && y >= 0 && y < 768;
}

int32_t WheelMovedBy(int32_t wheel, double delta) {
    // The running position stops at the ends of its range instead of wrapping.
    const double moved = static_cast<double>(wheel) + delta;
    if (std::isnan(moved)) return wheel;
    if (moved < -2147483648.0) return INT32_MIN;
    if (moved > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(moved);
}

void ResetInput() {
    TheInputs().input = InputState();
    ResetPadLayout();
    TheInputs().gameInput = InputState();
}

}  // namespace eng
