#include "rider/pad_controls.h"

#include <array>

#include "frame/game_state.h"

namespace {

constexpr int kKeyEscape = 1, kKeyEnter = 28, kKeyF2 = 60, kKeyUp = 200, kKeyLeft = 203, kKeyRight = 205,
              kKeyDown = 208;
// The right stick at full tilt turns the view as a quick mouse does.
constexpr float kLookPixelsPerSecond = 900;

PadUse current = PadUse::kMenus;

struct Choice {
    const char* name;
    PadInput input;
};

const std::vector<Choice>& Choices() {
    static const std::vector<Choice> choices{
        {"none", PadInput::kCount},         {"a", PadInput::kA},
        {"b", PadInput::kB},                {"x", PadInput::kX},
        {"y", PadInput::kY},                {"back", PadInput::kBack},
        {"ls", PadInput::kLeftStick},       {"rs", PadInput::kRightStick},
        {"lb", PadInput::kLeftShoulder},    {"rb", PadInput::kRightShoulder},
        {"up", PadInput::kUp},              {"down", PadInput::kDown},
        {"lt", PadInput::kLeftTrigger},     {"rt", PadInput::kRightTrigger},
    };
    return choices;
}

// Each control's pad setting and what it acts as.
struct PadControl {
    GameState::Integer GameState::*setting;
    GameState::Integer GameState::*key = nullptr;  // the control's key, or
    int mouseButton = 0;                // kPadFireButton / kPadSwitchButton
};

const std::vector<PadControl>& Controls() {
    using GS = GameState;
    static const std::vector<PadControl> controls{
        {&GS::padJump, &GS::keyJump},
        {&GS::padSpeed, &GS::keySpeed},
        {&GS::padCrail, &GS::keyCrail},
        {&GS::padIndy, &GS::keyIndy},
        {&GS::padMethod, &GS::keyMethod},
        {&GS::padIguana, &GS::keyIguana},
        {&GS::padNuclear, &GS::keyNuclear},
        {&GS::padTail, &GS::keyTail},
        {&GS::padScreenshot, &GS::keyScreenshot},
        {&GS::padSong, &GS::keySong},
        {&GS::padFire, nullptr, kPadFireButton},
        {&GS::padWeapon, nullptr, kPadSwitchButton},
    };
    return controls;
}

// What each pad input does in a use.
std::array<int, kPadInputCount> Targets(PadUse use) {
    auto& g = G();
    std::array<int, kPadInputCount> to{};
    auto set = [&](PadInput input, int target) { to[static_cast<size_t>(input)] = target; };
    set(PadInput::kStart, kKeyEscape);
    if (use == PadUse::kMenus) {
        set(PadInput::kUp, kKeyUp);
        set(PadInput::kStickUp, kKeyUp);
        set(PadInput::kDown, kKeyDown);
        set(PadInput::kStickDown, kKeyDown);
        set(PadInput::kLeft, kKeyLeft);
        set(PadInput::kStickLeft, kKeyLeft);
        set(PadInput::kRight, kKeyRight);
        set(PadInput::kStickRight, kKeyRight);
        set(PadInput::kA, kKeyEnter);
        set(PadInput::kB, kKeyEscape);
        set(PadInput::kBack, g.keyScreenshot);
        set(PadInput::kY, kKeyF2);  // the settings screens of the graphics and controls screens
        return to;
    }
    set(PadInput::kLeft, g.keyLeft);
    set(PadInput::kStickLeft, g.keyLeft);
    set(PadInput::kRight, g.keyRight);
    set(PadInput::kStickRight, g.keyRight);
    for (const PadControl& c : Controls()) {
        PadInput input = PadButtonOfChoice(g.*c.setting);
        if (input == PadInput::kCount) continue;
        set(input, c.key ? g.*c.key : c.mouseButton);
    }
    return to;
}

}  // namespace

const std::vector<const char*>& PadButtonChoices() {
    static const std::vector<const char*> names = [] {
        std::vector<const char*> out;
        for (const Choice& c : Choices()) out.push_back(c.name);
        return out;
    }();
    return names;
}

PadInput PadButtonOfChoice(int choice) {
    if (choice < 0 || static_cast<size_t>(choice) >= Choices().size()) return PadInput::kCount;
    return Choices()[static_cast<size_t>(choice)].input;
}

void UsePad(PadUse use) {
    auto& g = G();
    current = use;
    std::array<int, kPadInputCount> to = Targets(use);
    for (int i = 0; i < kPadInputCount; ++i) g.inputDevice.BindPad(static_cast<PadInput>(i), to[static_cast<size_t>(i)]);
    g.inputDevice.SetPadLook(use == PadUse::kRiding ? kLookPixelsPerSecond : 0);
}

PadUse CurrentPadUse() { return current; }

std::string PadNamesFor(int target) {
    std::array<int, kPadInputCount> to = Targets(PadUse::kRiding);
    std::string names;
    for (int i = 0; i < kPadInputCount; ++i) {
        if (target == 0 || to[static_cast<size_t>(i)] != target) continue;
        names += (names.empty() ? "" : " / ") + std::string(PadInputName(static_cast<PadInput>(i)));
    }
    return names;
}
