/*
 * Gives each test a running headless game over its own folder. SetUp writes the files before it
 * opens the game and then loads the two sounds; TearDown resets the engine before it deletes the
 * folder.
 */
#include "support/headless_game.h"

#include <filesystem>

#include "engine/context.h"
#include "state/game_state.h"
#include "support/data_folders.h"
#include "support/game_boot.h"

namespace fs = std::filesystem;

void WriteSilentWav(const std::string& path) { support::WriteFile(path, support::SilentWav(800)); }

namespace support {

std::string FolderForThisTest(const std::string& kind) {
    // Null outside a running test, so call this from a test body, SetUp or TearDown.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return FreshFolder(kind + "-" + test->test_suite_name() + "." + test->name());
}

void EndGameTest(const std::string& dataFolder) {
    // The hook may capture locals of the finished test, so it is dropped before anything else
    // happens.
    eng::SetFrameHook(nullptr);
    eng::ResetForTests();
    std::error_code ignored;
    fs::remove_all(dataFolder, ignored);
}

}  // namespace support

void HeadlessGame::SetUp() {
    dataFolder = support::FolderForThisTest("spine");
    for (const char* folder : {"Screenshots", "SFX", "Levels"}) fs::create_directories(dataFolder + folder);
    WriteSilentWav(dataFolder + "SFX/wind.wav");
    WriteSilentWav(dataFolder + "SFX/snowblow.wav");
    support::OpenGameOver(dataFolder, 1);
    auto& g = G();
    g.sndWind.Load(g.dataPath + "SFX\\wind.wav", "sndWind");
    g.sndBlower.Load(g.dataPath + "SFX\\snowblow.wav", "sndBlower");
}

void HeadlessGame::TearDown() { support::EndGameTest(dataFolder); }

void HeadlessGame::OnEachFrame(std::function<void()> hook) { eng::SetFrameHook(std::move(hook)); }
