// Short names of the keys for the control screen.
#include <string>
#include <unordered_map>

#include "state/game_state.h"
#include "screens/screens.h"

namespace {

// A map rather than an array, because the codes have gaps: 56, 69 and 70 are missing, and after 88
// the next is 181.
const std::unordered_map<int, const char*>& KeyNames() {
    // Built at the first call and kept until the program ends, so the returned reference stays
    // good.
    static const std::unordered_map<int, const char*> names{
        {2, "1"},        {3, "2"},       {4, "3"},       {5, "4"},       {6, "5"},       {7, "6"},
        {8, "7"},        {9, "8"},       {10, "9"},      {11, "0"},      {12, "-"},      {13, "="},
        {14, "backsp"},  {15, "tab"},    {16, "q"},      {17, "w"},      {18, "e"},      {19, "r"},
        {20, "t"},       {21, "y"},      {22, "u"},      {23, "i"},      {24, "o"},      {25, "p"},
        {26, "["},       {27, "]"},      {28, "enter"},  {29, "lctrl"},  {30, "a"},      {31, "s"},
        {32, "d"},       {33, "f"},      {34, "g"},      {35, "h"},      {36, "j"},      {37, "k"},
        {38, "l"},       {39, ";"},      {40, "'"},      {41, "`"},      {42, "lshift"}, {43, "\\"},
        {44, "z"},       {45, "x"},      {46, "c"},      {47, "v"},      {48, "b"},      {49, "n"},
        {50, "m"},       {51, ","},      {52, "."},      {53, "/"},      {54, "rshift"}, {55, "*"},
        {57, "space"},   {58, "caps"},   {59, "f1"},     {60, "f2"},     {61, "f3"},     {62, "f4"},
        {63, "f5"},      {64, "f6"},     {65, "f7"},     {66, "f8"},     {67, "f9"},     {68, "f10"},
        {71, "num7"},    {72, "num8"},   {73, "num9"},   {74, "num-"},   {75, "num4"},   {76, "num5"},
        {77, "num6"},    {78, "+"},      {79, "num1"},   {80, "num2"},   {81, "num3"},   {82, "num0"},
        {83, "num."},    {87, "f11"},    {88, "f12"},    {181, "num/"},  {199, "home"},  {200, "up"},
        {201, "pageup"}, {203, "left"},  {205, "right"}, {207, "end"},   {208, "down"},  {209, "pagedn"},
        {210, "insert"}, {211, "delete"},
    };
    return names;
}

}  // namespace

// Code 0 is a key being captured.
void KeyName() {
    // Input and result both pass through the shared game state: the caller sets keyNameCode first
    // and reads keyNameText afterwards. Whatever text stood there is overwritten, which is why
    // ControlKeyLabel saves and restores both fields around its call.
    auto& g = G();
    // The fallback goes in first, so a code without an entry still gets a label: 56 gives "key56".
    g.keyNameText = "key" + std::to_string(g.keyNameCode);
    // Code 0 has no entry in the table and would otherwise show as "key0".
    if (g.keyNameCode == 0) {
        g.keyNameText = "-set-";
    } else if (auto name = KeyNames().find(g.keyNameCode); name != KeyNames().end()) {
        g.keyNameText = name->second;
    }
}
