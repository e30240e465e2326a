/*
 * Turns UTF-8 strings into rows of menu font pictures and measures how wide they come out. File
 * and key names are split into a vector of Character, with ListText first folding file names to
 * what the font has. The game's own words are instead walked as views by NextCharacter, so drawing
 * them allocates nothing per character. Each drawing function has a width function that uses the
 * same steps, so a change to a step must reach both. No state is kept between calls.
 */
#include "screens/menu_text.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

#include "state/game_state.h"
#include "screens/menu_drawing.h"

namespace {

constexpr float kListWidth = 375;

// One character of UTF-8 text, kept as its bytes, with its code point.
struct Character {
    std::string bytes;
    uint32_t code;
};

// The lead byte alone decides a character's length. A stray continuation byte, or a sequence cut
// off by the end of the text, counts as one byte, so the loop moves on for any input.
std::vector<Character> Characters(const std::string& text) {
    std::vector<Character> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        if (i + length > text.size()) length = 1;
        // The mask strips the length bits from the lead byte, then each further byte adds six
        // bits. For é, bytes C3 A9: 0xC3 & 0x1F is 3, and 3 << 6 | 0x29 gives 0xE9.
        uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back({text.substr(i, length), code});
        i += length;
    }
    return out;
}

// Writes one or two bytes only, which is enough here: ListText passes just the codes LowerCase
// changed, and those end at 0xFE.
std::string Utf8(uint32_t code) {
    if (code < 0x80) return std::string(1, static_cast<char>(code));
    std::string s;
    s += static_cast<char>(0xC0 | (code >> 6));
    s += static_cast<char>(0x80 | (code & 0x3F));
    return s;
}

// Lower case of the letters the names of files may hold: A-Z and the
// accented capitals of Latin-1.
uint32_t LowerCase(uint32_t code) {
    if (code >= 'A' && code <= 'Z') return code + 32;
    // Capitals and small letters lie 32 apart here too, so 0xC9 becomes 0xE9. 0xD7 is left out
    // because it is the multiplication sign, not a letter.
    if (code >= 0xC0 && code <= 0xDE && code != 0xD7) return code + 32;
    return code;
}

// Expects a code already in lower case, so É reaches it as é and becomes e. The result can be
// longer than one character, as with "at".
std::string Replacement(uint32_t code, const std::string& bytes) {
    switch (code) {
        case '(': case '<': case '{': return "[";
        case ')': case '>': case '}': return "]";
        case '_': case '~': return "-";
        case 0xE9: case 0xEB: return "e";  // é ë
        case '&': return "+";
        case 0xF1: return "n";  // ñ
        case '@': return "at";
        case '#': return "*";
        case '$': return "s";
        default: return bytes;
    }
}

void DrawCharacter(const std::string& c, float x, float y) {
    int texture = EngineGlobals::GetTexture("HUD" + c);
    // A missing picture draws nothing; the callers add the advance themselves, so the gap stays.
    if (texture == 0) return;
    G().screen2D.DrawTexture(texture, SlideX(x), y, SlideX(x + 16), y + 16, -1, -2, -2, -2, 0, 0, 1, 1);
}

bool IsDigit(const std::string& c) { return c.size() == 1 && c[0] >= '0' && c[0] <= '9'; }

float ListAdvance(std::string_view c) {
    if (c == "i" || c == "." || c == "'" || c == ":") return 6;
    if (c == "m" || c == "w" || (c.size() == 1 && c[0] >= '0' && c[0] <= '9')) return 17;
    return 11;
}

// The bytes of the UTF-8 character at `at`, moving `at` past it. No
// allocation: the game's own words are drawn every frame of a run.
std::string_view NextCharacter(std::string_view text, size_t& at) {
    // Needs `at` below text.size(). The length rule must stay the same as in Characters, so that
    // both paths split a text alike.
    unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    if (at + length > text.size()) length = 1;
    std::string_view c = text.substr(at, length);
    at += length;
    return c;
}

void DrawWords(std::string_view text, float x, float y, int32_t color, float size, bool sliding) {
    float scale = size / 16;
    float advance = 0;
    // Three letters and at most four bytes of UTF-8 make seven, so the name fits. It needs no
    // terminator, since the view below carries the length.
    char name[8] = {'H', 'U', 'D'};
    for (size_t at = 0; at < text.size();) {
        std::string_view c = NextCharacter(text, at);
        if (c != " ") {
            std::copy(c.begin(), c.end(), name + 3);
            int texture = EngineGlobals::GetTexture(std::string_view(name, 3 + c.size()));
            float left = x + advance;
            // Only the left edge is slid; the right one is measured from it, which keeps the glyph
            // at its size.
            if (sliding) left = SlideX(left);
            if (texture != 0)
                G().screen2D.DrawTexture(texture, left, y, left + size, y + size, color, -2, -2, -2, 0, 0, 1, 1);
        }
        advance += ListAdvance(c) * scale;
    }
}

}  // namespace

std::string ListText(const std::string& text) {
    std::string out;
    for (const Character& c : Characters(text)) {
        uint32_t lower = LowerCase(c.code);
        out += Replacement(lower, lower == c.code ? c.bytes : Utf8(lower));
    }
    return out;
}

void DrawListText(const std::string& text, float x, float y) {
    float advance = 0;
    for (const Character& c : Characters(ListText(text))) {
        // Tested before drawing, so the character that crosses the limit still appears: 34 plain
        // letters reach 374, the 35th is drawn, and at 385 the loop stops.
        if (advance > kListWidth) break;
        if (c.bytes != " ") DrawCharacter(c.bytes, x + advance, y);
        advance += ListAdvance(c.bytes);
    }
}

float ListTextWidth(const std::string& text) {
    float advance = 0;
    // Measured after ListText, as the drawing is: an "@" counts as the two letters "at", 22 wide.
    for (const Character& c : Characters(ListText(text))) advance += ListAdvance(c.bytes);
    return advance;
}

namespace {

// A key name's letters are set on three widths: a narrow i, wide m, w and
// digits, and the rest.
float KeyNameAdvance(const std::string& bytes) {
    // Unlike in ListAdvance, a full stop, apostrophe or colon takes the common 11 here, not 6.
    if (bytes == "i") return 6;
    if (bytes == "m" || bytes == "w" || IsDigit(bytes)) return 17;
    return 11;
}

}  // namespace

void DrawKeyNameText(const std::string& text, float x, float y) {
    float advance = 0;
    for (const Character& c : Characters(text)) {
        DrawCharacter(c.bytes, x + advance, y);
        advance += KeyNameAdvance(c.bytes);
    }
}

float KeyNameTextWidth(const std::string& text) {
    float advance = 0;
    for (const Character& c : Characters(text)) advance += KeyNameAdvance(c.bytes);
    return advance;
}

float MenuWordsWidth(const std::string& text, float size) {
    // Each glyph sits in the middle of its step, so the steps are the width.
    float width = 0;
    for (size_t at = 0; at < text.size();) width += ListAdvance(NextCharacter(text, at));
    // The steps are for size 16 and scale with it: "grade" is 5 * 11 = 55, so at size 12 it takes
    // 41.25.
    return width * size / 16;
}

void DrawMenuWords(const std::string& text, float x, float y, int32_t color, float size) {
    DrawWords(text, x, y, color, size, false);
}

void DrawSlidingMenuWords(const std::string& text, float x, float y, int32_t color, float size) {
    DrawWords(text, x, y, color, size, true);
}
