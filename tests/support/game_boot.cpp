/*
 * Boots the game inside the test process in layers: each starter first runs ConfigureHeadlessGame,
 * which clears engine and game state left by an earlier test, and then goes further into the
 * start-up.
 */
#include "support/game_boot.h"

#include <cstdlib>

#include "engine/context.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "state/program_options.h"
#include "frame/startup.h"

namespace support {

void ConfigureHeadlessGame(const std::string& dataFolder, uint64_t seed) {
    eng::ResetForTests();
    ResetGameStateForTests();
    FrameSteps() = DefaultFrameSteps();
    // The final 1 overwrites values inherited from the shell, so the user's real folders stay out
    // of it.
    setenv("HOME", dataFolder.c_str(), 1);
    setenv("XDG_DATA_HOME", (dataFolder + "user").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (dataFolder + "user").c_str(), 1);
    ProgramOptions() = Options{};
    ProgramOptions().dataFolder = dataFolder;
    ProgramOptions().headless = true;
    ProgramOptions().seed = seed;
    eng::Config config = EngineConfig(ProgramOptions());
    config.scripted = true;  // the test's own frames, clock and keys, with no script file
    eng::Configure(config);
}

void OpenGameOver(const std::string& dataFolder, uint64_t seed) {
    ConfigureHeadlessGame(dataFolder, seed);
    OpenGame();
}

void StartGameOver(const std::string& dataFolder, uint64_t seed) {
    ConfigureHeadlessGame(dataFolder, seed);
    StartProgram();
}

void StartRunOver(const std::string& dataFolder, const std::string& course, double frameMs) {
    StartGameOver(dataFolder);
    eng::SetScriptFrameMs(frameMs);
    // Seeded after the start-up, so random numbers drawn while loading do not shift the sequence
    // the run gets.
    SeedRnd(1);
    StartRun(course);
}

}  // namespace support
