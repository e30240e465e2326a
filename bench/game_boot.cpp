#include "game_boot.h"

#include <cstdlib>

#include "engine/context.h"
#include "frame/file_listing.h"
#include "frame/game_state.h"
#include "frame/procedures.h"
#include "frame/program_options.h"
#include "frame/user_files.h"

namespace bench {

std::string DataFolder() {
    const char* env = std::getenv("FROSTRIKE_DATA");
    std::string folder = env != nullptr && env[0] != '\0' ? env : FROSTRIKE_BENCH_DATA;
    if (folder.back() != '/') folder += '/';
    return folder;
}

void BootGame(const std::string& dataFolder, Display display) {
    eng::Config config;
    config.backend = display == Display::kHeadless ? eng::BackendKind::kHeadless : eng::BackendKind::kSdlGl;
    config.windowed = true;
    // The clock comes from the benchmark: every frame lasts 1/30 s of game
    // time however long it takes to draw, so every run rides the same line.
    config.scripted = true;
    config.dataFolder = dataFolder;
    eng::Configure(config);
    ProgramOptions() = Options{};
    ProgramOptions().dataFolder = dataFolder;
    ProgramOptions().seed = 1;
    ProgramOptions().windowed = true;
    ProgramOptions().headless = display == Display::kHeadless;

    // What the program's start does before its menu-level-run cycle.
    auto& g = G();
    g.dataPath = dataFolder;
    ChooseUserFolder();
    MainWindow().File1.SetPath(g.dataPath + "Levels");
    MainWindow().musicDir.SetPath(FilesystemRoot());
    InitEngine();
    SetDefaults();
    LoadAssets();
    g.engine.SetEngineOption(1, 0.8f);
}

void StartCourse(const std::string& levelFile) {
    auto& g = G();
    g.levelFile = levelFile;
    g.inMenu = false;
    ResetRun();
    LoadLevel();
    // What the loop does as a run begins.
    g.sndBlower.Play();
    g.sndWind.Play();
    g.hudSlide = 0;
    g.menuChoice = 0;
}

bool RunFrame(StepTimes* times) {
    const FrameStepTable& steps = FrameSteps();
    for (size_t i = 0; i < steps.size(); ++i) {
        const FrameStep& step = steps[i];
        if (step.number == kLeaveStep) {
            if (G().menuChoice == 3) return false;
            continue;
        }
        if (times == nullptr) {
            if (step.when == nullptr || step.when()) step.run();
            continue;
        }
        uint64_t allocated = times->countAllocations ? times->countAllocations() : 0;
        Clock::time_point start = Clock::now();
        if (step.when == nullptr || step.when()) {
            step.run();
            times->runs[i]++;
        }
        times->ns[i] += NanosSince(start);
        if (times->countAllocations) times->allocations[i] += times->countAllocations() - allocated;
    }
    return G().menuChoice != 3;
}

}  // namespace bench
