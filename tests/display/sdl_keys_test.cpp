/*
 * Checks the translation from SDL scancodes to DirectInput key codes from two sides. Fixed tables
 * of expected pairs are put through DirectInputCode, one for keys with a display name and one for
 * the rest, and inputs that have no code must come back as 0. The last test walks the entries of
 * KeyMap instead, so it also catches a bad or clashing entry that neither table lists. The tests
 * share only constant data and never initialise SDL, so they can run in any order.
 */
#include "sdl_gl/sdl_keys.h"

#include <SDL_keyboard.h>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using eng::sdlgl::DirectInputCode;
using eng::sdlgl::KeyMap;

// One expected translation: the lookup is given the scancode and must answer with the code, while
// the name serves only to label a failure.
struct NamedKey {
    const char* name;  // as the control options screen shows it
    // Keys of the extended block carry their plain counterpart's code plus 128: "/" is 53 and
    // "num/" is 53 + 128 = 181, "num7" is 71 and "home" is 71 + 128 = 199.
    int code;
    // A scancode stands for a key's physical position, not the character it types, so the expected
    // code does not change with the keyboard layout.
    SDL_Scancode scancode;
};

// Every key the control options screen has a name for.
const NamedKey kNamedKeys[] = {
    {"1", 2, SDL_SCANCODE_1}, {"2", 3, SDL_SCANCODE_2}, {"3", 4, SDL_SCANCODE_3}, {"4", 5, SDL_SCANCODE_4},
    {"5", 6, SDL_SCANCODE_5}, {"6", 7, SDL_SCANCODE_6}, {"7", 8, SDL_SCANCODE_7}, {"8", 9, SDL_SCANCODE_8},
    {"9", 10, SDL_SCANCODE_9}, {"0", 11, SDL_SCANCODE_0}, {"-", 12, SDL_SCANCODE_MINUS},
    {"=", 13, SDL_SCANCODE_EQUALS}, {"backsp", 14, SDL_SCANCODE_BACKSPACE}, {"tab", 15, SDL_SCANCODE_TAB},
    {"q", 16, SDL_SCANCODE_Q}, {"w", 17, SDL_SCANCODE_W}, {"e", 18, SDL_SCANCODE_E}, {"r", 19, SDL_SCANCODE_R},
    {"t", 20, SDL_SCANCODE_T}, {"y", 21, SDL_SCANCODE_Y}, {"u", 22, SDL_SCANCODE_U}, {"i", 23, SDL_SCANCODE_I},
    {"o", 24, SDL_SCANCODE_O}, {"p", 25, SDL_SCANCODE_P}, {"[", 26, SDL_SCANCODE_LEFTBRACKET},
    {"]", 27, SDL_SCANCODE_RIGHTBRACKET}, {"enter", 28, SDL_SCANCODE_RETURN}, {"lctrl", 29, SDL_SCANCODE_LCTRL},
    {"a", 30, SDL_SCANCODE_A}, {"s", 31, SDL_SCANCODE_S}, {"d", 32, SDL_SCANCODE_D}, {"f", 33, SDL_SCANCODE_F},
    {"g", 34, SDL_SCANCODE_G}, {"h", 35, SDL_SCANCODE_H}, {"j", 36, SDL_SCANCODE_J}, {"k", 37, SDL_SCANCODE_K},
    {"l", 38, SDL_SCANCODE_L}, {";", 39, SDL_SCANCODE_SEMICOLON}, {"'", 40, SDL_SCANCODE_APOSTROPHE},
    {"`", 41, SDL_SCANCODE_GRAVE}, {"lshift", 42, SDL_SCANCODE_LSHIFT}, {"\\", 43, SDL_SCANCODE_BACKSLASH},
    {"z", 44, SDL_SCANCODE_Z}, {"x", 45, SDL_SCANCODE_X}, {"c", 46, SDL_SCANCODE_C}, {"v", 47, SDL_SCANCODE_V},
    {"b", 48, SDL_SCANCODE_B}, {"n", 49, SDL_SCANCODE_N}, {"m", 50, SDL_SCANCODE_M},
    {",", 51, SDL_SCANCODE_COMMA}, {".", 52, SDL_SCANCODE_PERIOD}, {"/", 53, SDL_SCANCODE_SLASH},
    {"rshift", 54, SDL_SCANCODE_RSHIFT}, {"*", 55, SDL_SCANCODE_KP_MULTIPLY}, {"space", 57, SDL_SCANCODE_SPACE},
    {"caps", 58, SDL_SCANCODE_CAPSLOCK},
    {"f1", 59, SDL_SCANCODE_F1}, {"f2", 60, SDL_SCANCODE_F2}, {"f3", 61, SDL_SCANCODE_F3},
    {"f4", 62, SDL_SCANCODE_F4}, {"f5", 63, SDL_SCANCODE_F5}, {"f6", 64, SDL_SCANCODE_F6},
    {"f7", 65, SDL_SCANCODE_F7}, {"f8", 66, SDL_SCANCODE_F8}, {"f9", 67, SDL_SCANCODE_F9},
    {"f10", 68, SDL_SCANCODE_F10},
    {"num7", 71, SDL_SCANCODE_KP_7}, {"num8", 72, SDL_SCANCODE_KP_8}, {"num9", 73, SDL_SCANCODE_KP_9},
    {"num-", 74, SDL_SCANCODE_KP_MINUS}, {"num4", 75, SDL_SCANCODE_KP_4}, {"num5", 76, SDL_SCANCODE_KP_5},
    {"num6", 77, SDL_SCANCODE_KP_6}, {"+", 78, SDL_SCANCODE_KP_PLUS}, {"num1", 79, SDL_SCANCODE_KP_1},
    {"num2", 80, SDL_SCANCODE_KP_2}, {"num3", 81, SDL_SCANCODE_KP_3}, {"num0", 82, SDL_SCANCODE_KP_0},
    {"num.", 83, SDL_SCANCODE_KP_PERIOD}, {"f11", 87, SDL_SCANCODE_F11}, {"f12", 88, SDL_SCANCODE_F12},
    {"num/", 181, SDL_SCANCODE_KP_DIVIDE}, {"home", 199, SDL_SCANCODE_HOME}, {"up", 200, SDL_SCANCODE_UP},
    {"pageup", 201, SDL_SCANCODE_PAGEUP}, {"left", 203, SDL_SCANCODE_LEFT}, {"right", 205, SDL_SCANCODE_RIGHT},
    {"end", 207, SDL_SCANCODE_END}, {"down", 208, SDL_SCANCODE_DOWN}, {"pagedn", 209, SDL_SCANCODE_PAGEDOWN},
    {"insert", 210, SDL_SCANCODE_INSERT}, {"delete", 211, SDL_SCANCODE_DELETE},
};

TEST(KeyMap, EveryNamedKeyHasItsCode) {
    for (const NamedKey& key : kNamedKeys) {
        // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports every
        // wrong key.
        EXPECT_EQ(DirectInputCode(key.scancode), key.code) << "key \"" << key.name << "\"";
    }
}

// The keys of a full-size PC keyboard that the name table leaves out; the
// game names them "key" and the code, so they must still have their code.
TEST(KeyMap, UnnamedPcKeysHaveTheirCodes) {
    // The plus-128 rule holds here too: keypad enter is 28 + 128 = 156 and right ctrl 29 + 128 =
    // 157. NONUSHASH repeats the 43 of the backslash, which the alias list below has to permit.
    const std::pair<SDL_Scancode, int> keys[] = {
        {SDL_SCANCODE_ESCAPE, 1},      {SDL_SCANCODE_LALT, 56},       {SDL_SCANCODE_NUMLOCKCLEAR, 69},
        {SDL_SCANCODE_SCROLLLOCK, 70}, {SDL_SCANCODE_NONUSBACKSLASH, 86}, {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157},     {SDL_SCANCODE_PRINTSCREEN, 183}, {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_PAUSE, 197},     {SDL_SCANCODE_LGUI, 219},      {SDL_SCANCODE_RGUI, 220},
        {SDL_SCANCODE_APPLICATION, 221}, {SDL_SCANCODE_NONUSHASH, 43},
    };
    for (const auto& [scancode, code] : keys) {
        EXPECT_EQ(DirectInputCode(scancode), code) << SDL_GetScancodeName(scancode);
    }
}

// Zero is the "no code" answer, which is why the map itself may not hand it out as a code.
TEST(KeyMap, KeysWithoutACodeGiveZero) {
    EXPECT_EQ(DirectInputCode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(DirectInputCode(SDL_SCANCODE_F24), 0);
    // This and the next value lie just outside the scancode range at either end, so the lookup
    // must cope with both a negative number and one past the last scancode.
    EXPECT_EQ(DirectInputCode(static_cast<SDL_Scancode>(-5)), 0);
    EXPECT_EQ(DirectInputCode(static_cast<SDL_Scancode>(SDL_NUM_SCANCODES)), 0);
}

// Two physical keys sharing a code would make one act as the other; only the
// known pairs (one key reported two ways) may.
TEST(KeyMap, CodesAreDistinctButForKnownAliases) {
    // Whole sets are compared, so a third key on code 43 would fail even though two of the three
    // are a known pair. A pair listed here need not actually share a code.
    const std::set<std::set<SDL_Scancode>> aliases = {
        {SDL_SCANCODE_BACKSLASH, SDL_SCANCODE_NONUSHASH},
        {SDL_SCANCODE_AUDIOMUTE, SDL_SCANCODE_MUTE},
    };
    std::map<int, std::set<SDL_Scancode>> byCode;
    std::set<SDL_Scancode> seen;
    for (const auto& mapping : KeyMap()) {
        // With 0 reserved, codes run from 1 to 255 and so fit in one byte.
        EXPECT_GE(mapping.code, 1);
        EXPECT_LE(mapping.code, 255);
        // The second member of insert's result is false when the scancode was already there; a key
        // listed twice could otherwise carry two different codes.
        EXPECT_TRUE(seen.insert(mapping.scancode).second) << "mapped twice: " << SDL_GetScancodeName(mapping.scancode);
        // Grouping by code turns the map round, so keys that clash end up in the same set.
        byCode[mapping.code].insert(mapping.scancode);
    }
    for (const auto& [code, scancodes] : byCode) {
        if (scancodes.size() > 1) {
            EXPECT_TRUE(aliases.count(scancodes)) << "code " << code << " has several keys";
        }
    }
}

}  // namespace
