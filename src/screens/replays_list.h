// The replays list, opened from the level list with R: the kept replays,
// newest first and the courses' best runs after them. Enter watches one (the
// level select closes as when a course is chosen, and the run that starts
// plays the replay); a replay that cannot be played says why and stays
// listed; R or the first row goes back to the courses.
#pragma once

#include <string>

constexpr int kReplaysKey = 19;  // R

// Runs inside the level list; returns with levelFile set when a replay was
// chosen, and the level list's own selection as it was otherwise.
void RunReplaysList();
// The list is open (for the hint line).
bool ReplaysListOpen();
void DrawReplaysList();
// A kept replay's row as the list shows it, and the day and time beside it.
std::string ReplayRowText(const struct KeptReplay& replay);
std::string ReplayDateText(const struct KeptReplay& replay);
