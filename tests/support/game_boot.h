// The game started in-process the way the program starts it (frame/startup.h),
// headless and scripted, over a data folder of the caller's: for the tests,
// the benchmarks and the fuzzers.
#pragma once

#include <cstdint>
#include <string>

namespace support {

// A fresh engine and record, the program's own frame table, and the engine
// configured as `--headless --data dataFolder --seed seed` would, the clock
// and the input scripted. Whatever the game keeps of the player's own stays
// in the data folder (HOME and the XDG folders point there).
void ConfigureHeadlessGame(const std::string& dataFolder, uint64_t seed = 1);

// ConfigureHeadlessGame, then the program's start up to its first asset
// (OpenGame): for small data folders that hold only what a test needs.
void OpenGameOver(const std::string& dataFolder, uint64_t seed = 1);

// ConfigureHeadlessGame, then the whole start-up (StartProgram): every asset
// and the menu level, where the first main-menu frame would be drawn.
void StartGameOver(const std::string& dataFolder, uint64_t seed = 1);

// StartGameOver, then a run on `course` begun as choosing it in the menu
// begins it (StartRun), each scripted frame lasting `frameMs`.
void StartRunOver(const std::string& dataFolder, const std::string& course, double frameMs);

}  // namespace support
