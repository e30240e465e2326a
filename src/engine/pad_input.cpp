// Game pads as the game reads them: the driving pad's buttons and stick
// directions become the keys and mouse buttons the game bound them to, so a
// pad button acts exactly as the bound key does, and the right stick moves
// as the mouse does. The devices (sdl-gl) or a script give the readings.
#include <algorithm>
#include <cmath>

#include "engine.h"
#include "engine_state.h"
#include "world.h"

namespace eng {

namespace {

// A stick counts as pushed past a quarter of its travel; a trigger past a third.
constexpr float kStickDeadZone = 0.25f, kTriggerPull = 0.33f;
// The look stick's dead zone, and the travel past it scaled back to 0..1.
constexpr float kLookDeadZone = 0.2f;

// Enough for every control of the game on one button.
constexpr size_t kTargetsPerInput = 16;

struct PadLayout {
    std::array<std::array<int, kTargetsPerInput>, kPadInputCount> target{};
    // Held when its binding changed (the A that confirmed a menu, still down
    // as the run starts): it acts again once let go.
    std::array<bool, kPadInputCount> waitForRelease{};
    float lookPixelsPerSecond = 0;
};

PadLayout& Layout() {
    static PadLayout layout;
    return layout;
}

// The pad's state a script set last, and what it held through the bindings.
struct ScriptedPad {
    PadHolds held;
    float restX = 0, restY = 0;
};

ScriptedPad& Scripted() {
    static ScriptedPad pad;
    return pad;
}

float Axis(int raw) { return std::clamp(static_cast<float>(raw) / 32767.0f, -1.0f, 1.0f); }

float Look(int raw) {
    float v = Axis(raw), size = std::fabs(v);
    if (size <= kLookDeadZone) return 0;
    return std::copysign((size - kLookDeadZone) / (1 - kLookDeadZone), v);
}

}  // namespace

void ResetPadLayout() {
    Layout() = PadLayout();
    Scripted() = ScriptedPad();
}

PadState PadStateFrom(const PadReading& reading) {
    PadState pad;
    pad.connected = reading.connected;
    if (!reading.connected) return pad;
    for (size_t i = 0; i < reading.buttons.size(); ++i) pad.held[i] = reading.buttons[i];
    auto hold = [&](PadInput input, bool held) { pad.held[static_cast<size_t>(input)] = held; };
    hold(PadInput::kLeftTrigger, Axis(reading.leftTrigger) > kTriggerPull);
    hold(PadInput::kRightTrigger, Axis(reading.rightTrigger) > kTriggerPull);
    hold(PadInput::kStickLeft, Axis(reading.leftX) < -kStickDeadZone);
    hold(PadInput::kStickRight, Axis(reading.leftX) > kStickDeadZone);
    hold(PadInput::kStickUp, Axis(reading.leftY) < -kStickDeadZone);
    hold(PadInput::kStickDown, Axis(reading.leftY) > kStickDeadZone);
    pad.lookX = Look(reading.rightX);
    pad.lookY = Look(reading.rightY);
    return pad;
}

PadHolds HeldThroughPad(const PadState& pad) {
    PadHolds holds;
    if (!pad.connected) return holds;
    for (size_t i = 0; i < pad.held.size(); ++i) {
        if (!pad.held[i]) Layout().waitForRelease[i] = false;
        if (!pad.held[i] || Layout().waitForRelease[i]) continue;
        for (int target : Layout().target[i]) {
            if (target > 0 && target < 256) holds.keys[static_cast<size_t>(target)] = true;
            if (target == kPadFireButton) holds.button1 = true;
            if (target == kPadSwitchButton) holds.button2 = true;
        }
    }
    return holds;
}

void AddPadLook(const PadState& pad, double seconds, float* restX, float* restY, InputState* input) {
    float speed = Layout().lookPixelsPerSecond;
    if (!pad.connected || speed <= 0 || seconds <= 0) return;
    // A long stall (a loading screen) is not a long look.
    seconds = std::min(seconds, 0.1);
    *restX += pad.lookX * speed * static_cast<float>(seconds);
    *restY += pad.lookY * speed * static_cast<float>(seconds);
    float wholeX = std::trunc(*restX), wholeY = std::trunc(*restY);
    *restX -= wholeX;
    *restY -= wholeY;
    input->mouseDX += static_cast<int32_t>(wholeX);
    input->mouseDY += static_cast<int32_t>(wholeY);
}

namespace {

// The keys and buttons a script's pad holds now go down, those it held
// before and holds no more go up.
void ApplyScriptedPad() {
    InputState& in = Input();
    PadHolds now = HeldThroughPad(in.pad);
    PadHolds& was = Scripted().held;
    for (size_t code = 0; code < now.keys.size(); ++code) {
        if (now.keys[code] && !in.keys[code]) {
            in.keys[code] = true;
            in.pressedSinceRead[code] = true;
        } else if (!now.keys[code] && was.keys[code]) {
            in.keys[code] = false;
        }
    }
    if (now.button1 != was.button1) in.button1 = now.button1;
    if (now.button2 != was.button2) in.button2 = now.button2;
    was = now;
}

}  // namespace

void ScriptPad(const PadReading& reading) {
    InputState& in = Input();
    PadState before = in.pad;
    in.pad = PadStateFrom(reading);
    for (size_t i = 0; i < in.pad.held.size(); ++i)
        if (in.pad.held[i] && !before.held[i]) in.padUsedLast = true;
    ApplyScriptedPad();
}

void ScriptPadLook(double seconds) {
    InputState& in = Input();
    AddPadLook(in.pad, seconds, &Scripted().restX, &Scripted().restY, &in);
}

}  // namespace eng

const char* PadInputName(PadInput input) {
    static const char* const kNames[] = {
        "A",        "B",          "X",          "Y",          "Back",          "Guide",          "Start",
        "LS",       "RS",         "LB",         "RB",         "D-pad up",      "D-pad down",     "D-pad left",
        "D-pad right", "LT",      "RT",         "Left stick left", "Left stick right", "Left stick up",
        "Left stick down"};
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == kPadInputCount);
    int i = static_cast<int>(input);
    return i >= 0 && i < kPadInputCount ? kNames[i] : "?";
}

void InputDevice::BindPad(PadInput input, const std::vector<int>& targets) {
    eng::TheWorld().CheckSingle(eng::Single::kInputDevice, "InputDevice.BindPad");
    int i = static_cast<int>(input);
    if (i < 0 || i >= kPadInputCount) eng::Fatal("InputDevice.BindPad: there is no pad input " + std::to_string(i));
    std::array<int, eng::kTargetsPerInput> now{};
    size_t count = 0;
    for (int target : targets) {
        if (target < 0 || (target > 255 && target != kPadFireButton && target != kPadSwitchButton))
            eng::Fatal("InputDevice.BindPad: " + std::to_string(target) + " is no key code or mouse button");
        const auto end = now.begin() + static_cast<long>(count);
        if (target == 0 || std::find(now.begin(), end, target) != end) continue;
        if (count == now.size()) eng::Fatal("InputDevice.BindPad: more than " + std::to_string(now.size()) + " targets");
        now[count++] = target;
    }
    std::sort(now.begin(), now.begin() + static_cast<long>(count));
    auto& layout = eng::Layout();
    const size_t at = static_cast<size_t>(i);
    if (layout.target[at] == now) return;
    layout.target[at] = now;
    layout.waitForRelease[at] = eng::Input().pad.held[at];
    // A script's pad lets go of what the old binding held at once, as a
    // device's does at its next reading.
    if (eng::GetConfig().scripted) eng::ApplyScriptedPad();
}

void InputDevice::ClearPadBindings() {
    for (int i = 0; i < kPadInputCount; ++i) BindPad(static_cast<PadInput>(i), 0);
}

void InputDevice::SetPadLook(float pixelsPerSecond) {
    eng::TheWorld().CheckSingle(eng::Single::kInputDevice, "InputDevice.SetPadLook");
    eng::Layout().lookPixelsPerSecond = std::max(pixelsPerSecond, 0.0f);
}

bool InputDevice::PadConnected() {
    eng::TheWorld().CheckSingle(eng::Single::kInputDevice, "InputDevice.PadConnected");
    if (eng::TheEngine().backend) eng::TheEngine().backend->PumpEvents();
    return eng::Input().pad.connected;
}

bool InputDevice::PadUsedLast() {
    eng::TheWorld().CheckSingle(eng::Single::kInputDevice, "InputDevice.PadUsedLast");
    if (eng::TheEngine().backend) eng::TheEngine().backend->PumpEvents();
    return eng::Input().padUsedLast;
}
