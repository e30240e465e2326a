// Keyboard and mouse as the game reads them. The devices (or the script)
// write eng::Input(); every query first lets the backend bring it up to
// date, since the menus poll keys without processing window messages.
#include "engine.h"
#include "engine_state.h"
#include "world.h"

using eng::TheWorld;

namespace eng {
namespace {
InputState& Fresh(const char* operation) {
    TheWorld().CheckSingle(Single::kInputDevice, operation);
    if (TheEngine().backend) TheEngine().backend->PumpEvents();
    return GameInput();
}
}  // namespace
}  // namespace eng

bool InputDevice::IsKeyDown(int code) {
    eng::InputState& in = eng::Fresh("InputDevice.IsKeyDown");
    return code >= 0 && code < 256 && in.keys[static_cast<size_t>(code)];
}

// Keys that went down wait their turn, lowest code first, so none is lost.
int InputDevice::GetKeyPress() {
    eng::InputState& in = eng::Fresh("InputDevice.GetKeyPress");
    for (int code = 1; code < 256; ++code) {
        if (in.pressedSinceRead[static_cast<size_t>(code)]) {
            in.pressedSinceRead[static_cast<size_t>(code)] = false;
            return code;
        }
    }
    return 0;
}

// A keyboard poll without drawing: window events, then the script's turn
// (it counts as a frame there, and the scripted clock moves on by a frame).
void InputDevice::RefreshKeyboard() {
    eng::Fresh("InputDevice.RefreshKeyboard");
    eng::RunFrameHook(false, 0);
}

MouseState InputDevice::GetMouseState() {
    eng::InputState& in = eng::Fresh("InputDevice.GetMouseState");
    MouseState state;
    state.dx = in.mouseDX;
    state.dy = in.mouseDY;
    state.button1 = in.button1;
    state.button2 = in.button2;
    state.button3 = in.button3;
    state.wheel = in.wheel;
    state.button1Presses = in.button1Presses;
    in.mouseDX = in.mouseDY = 0;
    return state;
}

CursorPosition InputDevice::GetCursorPosition() {
    eng::InputState& in = eng::Fresh("InputDevice.GetCursorPosition");
    return CursorPosition{in.cursorX, in.cursorY, in.cursorInPicture};
}

void InputDevice::Release() { TheWorld().Release(eng::Single::kInputDevice); }
