// The replays kept in the user folder's Replays/: the ten most recent runs
// (finished or quit from the pause menu) and the best run of each course and
// difficulty, which its ghost rides.
#pragma once

#include <string>
#include <vector>

#include "state/replay_file.h"

struct KeptReplay {
    std::string path;  // a game path under the user folder
    std::string name;  // the file's name
    bool best = false;
    ReplayFile head;   // the lines before the hooks
};

// Writes the replay as the newest of the recent ones (the oldest beyond ten
// go), and as the course's best when `best`; returns the recent one's path,
// "" when it could not be written (a warning says why).
std::string KeepReplay(const std::string& text, const ReplayFile& head, bool best);
// Every kept replay whose head reads, newest first, the best ones after.
std::vector<KeptReplay> KeptReplays();
// The best run's replay of a course and difficulty, "" when there is none.
std::string BestReplayPath(const std::string& course, const std::string& difficulty);

// Reads a replay and checks that it can be played here: its format, its
// lines, its level present and unchanged, every record line one this game
// knows. False with a message naming the file and line.
bool LoadReplay(const std::string& path, ReplayFile* replay, std::string* problem);
bool CheckReplay(const ReplayFile& replay, const std::string& shownName, std::string* problem);
// The level file's check as the game has it now; false when it is missing.
bool CurrentLevelCheck(const std::string& level, uint64_t* check);

// A file name's safe form of a course ("bluebird.lvl" -> "bluebird").
std::string ReplayCourseStem(const std::string& course);
