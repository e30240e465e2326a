/*
 * Turns a number into text shaped by a pattern of zeros, and draws text one picture per character.
 * FormatNumber rounds once, as a scaled whole number, then deals its digits out over the pattern.
 * DrawSlidingCharacter differs from DrawHudCharacter only in passing both x values through SlideX.
 */
#include "screens/screen_numbers.h"

#include <cmath>

#include "state/game_state.h"
#include "screens/menu_drawing.h"

std::string FormatNumber(double value, const std::string& pattern) {
    size_t point = pattern.find('.');
    size_t wholeDigits = 0, decimals = 0;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '0') continue;
        if (point == std::string::npos || i < point) {
            ++wholeDigits;
        } else {
            ++decimals;
        }
    }
    // With "00.00", 7.526 becomes 753, is padded to "0753" and splits into "07" and "53".
    double scale = std::pow(10.0, static_cast<double>(decimals));
    double scaled = std::nearbyint(std::fabs(value) * scale);
    // A value that rounds to zero loses its sign: -0.004 under "00.00" gives 00.00.
    bool negative = value < 0 && scaled > 0;
    std::string digits = std::to_string(static_cast<long long>(scaled));
    if (digits.size() < wholeDigits + decimals) digits.insert(0, wholeDigits + decimals - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - decimals);
    std::string fraction = digits.substr(digits.size() - decimals);

    // The digits go where the pattern's zeros stand; a longer whole part
    // widens the first group.
    std::string out = negative ? "-" : "";
    size_t nextWhole = 0, nextFraction = 0;
    bool wroteWhole = false;
    for (size_t i = 0; i < pattern.size(); ++i) {
        char p = pattern[i];
        bool inWhole = point == std::string::npos || i < point;
        if (p == '0' && inWhole) {
            if (!wroteWhole) {
                // The padding above makes the whole part at least wholeDigits long, so this cannot
                // underflow. For 123 under "00" the first zero takes "12" and the second "3".
                out += whole.substr(0, whole.size() - wholeDigits + 1);
                nextWhole = whole.size() - wholeDigits + 1;
                wroteWhole = true;
            } else {
                out += whole[nextWhole++];
            }
        } else if (p == '0') {
            out += fraction[nextFraction++];
        } else {
            out += p;
        }
    }
    return out;
}

// The character's picture is "HUD" and the character: the name is put
// together in place, many times a frame.
void DrawHudCharacter(std::string_view c, float x1, float y1, float x2, float y2) {
    char name[16] = "HUD";
    int texture = 0;
    // Up to 13 bytes fit after the prefix; the view carries its length, so no terminator is
    // needed.
    if (c.size() <= sizeof name - 3) {
        c.copy(name + 3, c.size());
        texture = EngineGlobals::GetTexture(std::string_view(name, 3 + c.size()));
    } else {
        texture = EngineGlobals::GetTexture("HUD" + std::string(c));
    }
    if (texture == 0) return;
    G().screen2D.DrawTexture(texture, x1, y1, x2, y2, -1, -2, -2, -2, 0, 0, 1, 1);
}

void DrawSlidingCharacter(std::string_view c, float x1, float y1, float x2, float y2) {
    DrawHudCharacter(c, SlideX(x1), y1, SlideX(x2), y2);
}
