// Names written into the game's own text files (records, replays): in double
// quotes, a quote or a backslash inside written after a backslash; and the
// local time as those files note it.
#pragma once

#include <string>

std::string QuotedText(const std::string& text);
// Reads a quoted text starting at *at; on success *at is just past it.
bool ReadQuotedText(const std::string& line, size_t* at, std::string* text);

// The local time now, in strftime's `format` ("%Y-%m-%d").
std::string LocalTimeText(const char* format);
