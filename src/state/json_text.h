// Small JSON text helpers for the script's output lines.
#pragma once

#include <string>

std::string JsonString(const std::string& text);
// Nine significant digits; JSON has no infinity or NaN, so those are null.
std::string JsonNumber(double value);
