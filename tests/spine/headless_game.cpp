/*
 * Builds a throwaway game for each test: engine and game state are reset, a fresh data folder with
 * two silent sounds is written under the temp directory, and a headless, scripted engine is
 * configured on it before the game's own start-up calls run. The order matters, since the engine
 * is configured before InitEngine and the sound files must be on disk before they are loaded.
 * TearDown drops the frame hook, resets the engine and deletes the folder.
 */
#include "headless_game.h"

#include <filesystem>
#include <fstream>

#include "engine/context.h"
#include "frame/frame_steps.h"
#include "frame/game_state.h"
#include "frame/procedures.h"
#include "frame/program_options.h"

namespace fs = std::filesystem;

void WriteSilentWav(const std::string& path) {
    const uint32_t samples = 800, rate = 8000;
    auto u32 = [](std::ofstream& f, uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](std::ofstream& f, uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream f(path, std::ios::binary);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus 1600 of
    // samples gives 1636.
    u32(f, 36 + samples * 2);
    f.write("WAVEfmt ", 8);
    u32(f, 16);
    u16(f, 1);
    u16(f, 1);
    u32(f, rate);
    u32(f, rate * 2);
    u16(f, 2);
    u16(f, 16);
    f.write("data", 4);
    u32(f, samples * 2);
    std::string silence(samples * 2, '\0');
    f.write(silence.data(), static_cast<std::streamsize>(silence.size()));
}

void HeadlessGame::SetUp() {
    eng::ResetForTests();
    ResetGameStateForTests();
    FrameSteps() = DefaultFrameSteps();
    // The running test's name keeps the folders of different tests apart, and the trailing slash
    // lets paths be made by plain appending.
    dataFolder = (fs::temp_directory_path() /
                  ("frostrike-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())))
                     .string() + "/";
    fs::remove_all(dataFolder);
    fs::create_directories(dataFolder + "Screenshots");
    fs::create_directories(dataFolder + "SFX");
    fs::create_directories(dataFolder + "Levels");
    WriteSilentWav(dataFolder + "SFX/wind.wav");
    WriteSilentWav(dataFolder + "SFX/snowblow.wav");

    eng::Config config;
    config.backend = eng::BackendKind::kHeadless;
    config.scripted = true;
    config.dataFolder = dataFolder;
    eng::Configure(config);
    ProgramOptions() = Options{};
    ProgramOptions().dataFolder = dataFolder;
    ProgramOptions().seed = 1;

    auto& g = G();
    g.dataPath = dataFolder;
    InitEngine();
    SetDefaults();
    g.sndWind.Load(g.dataPath + "SFX\\wind.wav", "sndWind");
    g.sndBlower.Load(g.dataPath + "SFX\\snowblow.wav", "sndBlower");
}

void HeadlessGame::TearDown() {
    eng::SetFrameHook(nullptr);
    eng::ResetForTests();
    fs::remove_all(dataFolder);
}

void HeadlessGame::OnEachFrame(std::function<void()> hook) { eng::SetFrameHook(std::move(hook)); }
