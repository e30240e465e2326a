/*
 * Runs the game from a benchmark's own loop: BootGame once, then StartCourse, then RunFrame for
 * each frame, optionally adding each step's time and allocations to the caller's StepTimes.
 */
#include "game_boot.h"

#include <cstdlib>

#include "engine/context.h"
#include "state/program_options.h"
#include "frame/startup.h"

namespace bench {

std::string DataFolder() {
    const char* env = std::getenv("FROSTRIKE_DATA");
    std::string folder = env != nullptr && env[0] != '\0' ? env : FROSTRIKE_BENCH_DATA;
    if (folder.back() != '/') folder += '/';
    return folder;
}

void BootGame(const std::string& dataFolder, Display display) {
    // Starts from default options, so only the values set below differ; they must be in place
    // before EngineConfig reads them.
    ProgramOptions() = Options{};
    ProgramOptions().dataFolder = dataFolder;
    ProgramOptions().seed = 1;
    ProgramOptions().windowed = true;
    ProgramOptions().headless = display == Display::kHeadless;
    eng::Config config = EngineConfig(ProgramOptions());
    // The clock comes from the benchmark: every frame lasts 1/30 s of game
    // time however long it takes to draw, so every run rides the same line.
    config.scripted = true;
    eng::Configure(config);
    StartProgram();
}

void StartCourse(const std::string& levelFile) {
    StartRun(levelFile);
    BeginRunLoop();
}

bool RunFrame(StepTimes* times) {
    // The leading :: picks the game's own RunFrame; without it this function would call itself
    // forever.
    if (times == nullptr) return ::RunFrame();
    return RunFrameSteps([times](size_t i, const FrameStep& step) {
        uint64_t allocated = times->countAllocations ? times->countAllocations() : 0;
        Clock::time_point start = Clock::now();
        if (step.when == nullptr || step.when()) {
            step.run();
            times->runs[i]++;
        }
        // The condition's cost is timed even when the step is skipped, though runs then stays put.
        times->ns[i] += NanosSince(start);
        if (times->countAllocations) times->allocations[i] += times->countAllocations() - allocated;
    });
}

}  // namespace bench
