// A finished run's results: the figures, the total, the records it beat, and
// the results screen over the run with what comes next (Retry, Next course,
// Replay, Main menu: screens/results_screen.h runs it).
//
// The total is the trick points and the kill points as the HUD shows them,
// plus a time bonus of 600000 divided by the time in seconds and a health
// bonus of 2000 times the health left (1 is full), each rounded.
#pragma once

#include <string>

// The results screen's items, in order.
enum ResultsItem { kResultsRetry = 1, kResultsNextCourse = 2, kResultsReplay = 3, kResultsMainMenu = 4 };

// The difficulty records are kept under: 0 easy, 1 normal, 2 hard.
int RaceDifficulty();
const char* DifficultyName(int difficulty);

long TimeBonus(double seconds);
long HealthBonus(float health);

// The finished run's figures into the record (result... fields), the
// records it beat entered and saved.
void TakeResults();

// A finished run shows its results once the rider has coasted a moment past
// the line (or come to a stand), at the end of a frame.
bool ResultsDue();

// The course after `course` in the level select's order (the first after the
// last, or when `course` is not listed); "" when there are none.
std::string NextCourse(const std::string& course);
// The course's name as the screens show it: the file without ".lvl".
std::string CourseName(const std::string& course);
