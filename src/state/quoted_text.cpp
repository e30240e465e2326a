/*
 * Writes and reads text in double quotes, and formats the local time. ReadQuotedText undoes
 * QuotedText: a"b is written as "a\"b" and comes back unchanged.
 */
#include "state/quoted_text.h"

#include <ctime>

std::string QuotedText(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

bool ReadQuotedText(const std::string& line, size_t* at, std::string* text) {
    if (*at >= line.size() || line[*at] != '"') return false;
    std::string out;
    for (size_t i = *at + 1; i < line.size(); ++i) {
        char c = line[i];
        // The character after a backslash is taken literally, so an escaped quote does not end the
        // text. *at and *text change only once the closing quote is found.
        if (c == '\\' && i + 1 < line.size()) {
            out += line[++i];
        } else if (c == '"') {
            *at = i + 1;
            *text = out;
            return true;
        } else {
            out += c;
        }
    }
    return false;
}

std::string LocalTimeText(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &local);
    return buf;
}
