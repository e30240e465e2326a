/*
 * Works out which keys and mouse buttons each pad input holds down, and hands the result to the
 * input device. Targets builds that table from the current settings and bound keys, with one
 * layout for the menus and another for riding. UsePad passes the chosen layout on, while
 * PadLabelFor searches the riding one to name an input for the help. The device is given numbers
 * worked out at that moment, so UsePad has to be called again after a key or pad setting changes.
 */
#include "rider/pad_controls.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "state/game_state.h"

namespace {

constexpr int kKeyEscape = 1, kKeyBackspace = 14, kKeyTab = 15, kKeyEnter = 28, kKeyF2 = 60, kKeyUp = 200,
              kKeyLeft = 203, kKeyRight = 205, kKeyDown = 208;
// The right stick at full tilt turns the view as a quick mouse does.
constexpr float kLookPixelsPerSecond = 900;

// Only UsePad changes this. The starting value binds nothing by itself.
PadUse current = PadUse::kMenus;

struct Choice {
    const char* name;
    PadInput input;
};

// A pad setting is a position in this list, so moving an entry changes what stored numbers mean: 0
// is "none", 1 is "a" and 13 is "rt".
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

// Steering has no entry, since Targets fixes it to the d-pad and left stick.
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

// What each pad input does in a use: the keys and buttons it holds.
using PadTargets = std::array<std::vector<int>, kPadInputCount>;

// Targets are appended, so one input can hold several: two controls set to the same button both
// act when it is pressed.
PadTargets Targets(PadUse use) {
    auto& g = G();
    PadTargets to;
    auto set = [&](PadInput input, int target) { to[static_cast<size_t>(input)].push_back(target); };
    set(PadInput::kStart, kKeyEscape);
    set(PadInput::kGuide, kKeyTab);  // how to play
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
        // The menus leave before the control settings are read, so no choice of riding buttons can
        // take away moving, confirming or Escape.
        return to;
    }
    set(PadInput::kRightStick, kKeyBackspace);  // back to the course when stuck
    set(PadInput::kLeft, g.keyLeft);
    set(PadInput::kStickLeft, g.keyLeft);
    set(PadInput::kRight, g.keyRight);
    set(PadInput::kStickRight, g.keyRight);
    // With padJump at 1, the choice is kA, and the number in keyJump joins the list for kA. A
    // control without a key member adds its mouse button instead.
    for (const PadControl& c : Controls()) {
        PadInput input = PadButtonOfChoice(g.*c.setting);
        // kCount stands for no input and must not be used as an index into the table.
        if (input == PadInput::kCount) continue;
        set(input, c.key ? g.*c.key : c.mouseButton);
    }
    return to;
}

// A target of 0 matches nothing, so a control whose key is 0 gets no label even if 0 is in a list.
bool Holds(const std::vector<int>& targets, int target) {
    return target != 0 && std::find(targets.begin(), targets.end(), target) != targets.end();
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

// A number outside the list counts as "none": with 14 choices, both -1 and 14 give kCount.
PadInput PadButtonOfChoice(int choice) {
    if (choice < 0 || static_cast<size_t>(choice) >= Choices().size()) return PadInput::kCount;
    return Choices()[static_cast<size_t>(choice)].input;
}

void UsePad(PadUse use) {
    auto& g = G();
    current = use;
    PadTargets to = Targets(use);
    // Inputs with an empty list are passed on too, so the change of use covers those that had a
    // job only in the other layout.
    for (int i = 0; i < kPadInputCount; ++i) g.inputDevice.BindPad(static_cast<PadInput>(i), to[static_cast<size_t>(i)]);
    g.inputDevice.SetPadLook(use == PadUse::kRiding ? kLookPixelsPerSecond : 0);
}

PadUse CurrentPadUse() { return current; }

std::string PadLabelFor(int target) {
    // The riding layout is used whatever the current use, so help shown from a menu still names
    // the riding buttons.
    PadTargets to = Targets(PadUse::kRiding);
    // When several inputs hold the target, the lowest in PadInput order gives the name.
    for (int i = 0; i < kPadInputCount; ++i) {
        if (!Holds(to[static_cast<size_t>(i)], target)) continue;
        std::string name = PadInputName(static_cast<PadInput>(i));
        // The cast to unsigned char is needed because tolower is undefined for negative char
        // values.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return name;
    }
    return "";
}
