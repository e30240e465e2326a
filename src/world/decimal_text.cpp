/*
 * Converts between text and numbers with the charconv functions, which ignore the system's locale,
 * so the decimal separator stays a point everywhere.
 */
#include "world/decimal_text.h"

#include <charconv>
#include <cmath>

bool ParseDecimal(const std::string& text, double* value) {
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars accepts a minus but no plus, so a leading plus is stepped over first.
    if (first != last && *first == '+') ++first;
    if (first == last) return false;
    // from_chars would take "inf" and "nan"; a settings or level value never is.
    char lead = *first == '-' && first + 1 != last ? first[1] : *first;
    if (!(std::isdigit(static_cast<unsigned char>(lead)) || lead == '.')) return false;
    double parsed = 0;
    auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
    if (error != std::errc() || end != last || !std::isfinite(parsed)) return false;
    *value = parsed;
    return true;
}

std::string FormatSingle(float value) {
    if (value == 0.0f) return "0";  // no "-0"
    // Even the tiniest Single, written out with all its leading zeros, fits in 64 characters.
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}
