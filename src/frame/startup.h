// The program's start, in the pieces the program runs it in. The tests, the
// benchmarks and the fuzzers start the game through these same functions, so
// what they run is what a player runs.
#pragma once

#include <string>

#include "engine/context.h"

struct Options;

// The engine's set-up for a command line: the backend, the window, whether a
// script drives the clock and the input, the data folder.
eng::Config EngineConfig(const Options& options);

// What the start does before its first asset: the user folder, the game's own
// settings, the level and music folder listings, the engine opened on the data
// folder of ProgramOptions(), and the record's start values.
void OpenGame();

// The program's start-up without its endless cycle: OpenGame, then every
// asset. The game stands where the first main-menu frame is drawn.
void StartProgram();

// A run's start on a level file (relative to Levels), as choosing it in the
// level select or giving --level does it: the run's values reset, the level
// loaded and the rider at its top.
void StartRun(const std::string& levelFile);

// The endless cycle of menu, level and run (--level skips the menu once).
// It ends only through QuitGame.
[[noreturn]] void RunProgram();
