// The seeds the level tests design courses from, as a player makes them in
// the game: a few seeds at every grade, or with FROSTRIKE_SEED_COURSES=N the
// seeds "seed 1" to "seed N" at every grade, for a longer look.
#pragma once

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, int>> SampleSeeds();
