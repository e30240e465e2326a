// Numbers as the game's text files write them: decimal with a point, an
// optional sign and exponent ("-1200", "0.003", ".003", "3E-03").
#pragma once

#include <string>

// False for anything else: empty text, words, trailing characters, or a
// value that is not finite.
bool ParseDecimal(const std::string& text, double* value);

// The shortest decimal text that reads back as the same Single, without an
// exponent ("0.003", "-1200", "3000").
std::string FormatSingle(float value);
