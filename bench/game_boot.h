// The game started in-process for the benchmarks through the program's own
// start (StartProgram, StartRun): every asset loaded over a data folder, a
// course begun as a run begins, and single frames of the run's loop driven
// from outside so a benchmark can time the whole frame or each of its steps.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "frame/frame_steps.h"

namespace bench {

enum class Display { kHeadless, kWindow };

// Configures the engine, loads every asset and leaves the game where the
// program would show the first main-menu frame. `dataFolder` ends in '/'.
void BootGame(const std::string& dataFolder, Display display);

// Loads a course (relative to Levels) and starts a run on it, as the level
// select and the run's loop do.
void StartCourse(const std::string& levelFile);

// Nanoseconds spent in each step of the frame table, summed over frames.
// With an allocation counter given, also the allocations of each step.
struct StepTimes {
    std::array<double, kStepRunPauseMenu> ns{};
    std::array<long, kStepRunPauseMenu> runs{};
    std::array<uint64_t, kStepRunPauseMenu> allocations{};
    uint64_t (*countAllocations)() = nullptr;
};

// One frame of the run's loop (every step whose condition holds), in the
// table's order. Returns false when the frame left the run (menu choice 3).
bool RunFrame(StepTimes* times = nullptr);

// The data folder beside the benchmark build, or $FROSTRIKE_DATA.
std::string DataFolder();

using Clock = std::chrono::steady_clock;
inline double NanosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

}  // namespace bench
