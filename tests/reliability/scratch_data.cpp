/*
 * Builds a throwaway data folder out of symbolic links to the generated one, and starts the game
 * on such a folder with the headless backend. Changes to a file go through Unlink first, so that
 * they land in the scratch folder and not in the generated data behind the links. StartGameOver
 * resets the global state, points the engine, the options and the home folders at the given
 * folder, then loads the assets; StartRunOver continues from there into a course.
 */
#include "scratch_data.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/context.h"
#include "frame/file_listing.h"
#include "frame/frame_steps.h"
#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"
#include "frame/program_options.h"

namespace fs = std::filesystem;

std::string GeneratedDataFolder() { return FROSTRIKE_DATA "/"; }

ScratchData::ScratchData(const std::string& name) {
    // The process id keeps test processes running side by side apart. Within one process, two live
    // objects of the same name would share a folder, and the second would clear it.
    folder_ = (fs::temp_directory_path() / ("frostrike-reliability-" + name + "-" + std::to_string(getpid())))
                  .string() + "/";
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    for (const auto& entry : fs::directory_iterator(GeneratedDataFolder())) {
        std::string entryName = entry.path().filename().string();
        if (entryName == "tv3d_debug.txt" || entryName == "Screenshots") continue;
        // Copied, because a write through a link would change the generated file.
        if (entryName == "preferences.txt") {
            fs::copy_file(entry.path(), folder_ + entryName);
            continue;
        }
        fs::create_symlink(entry.path(), folder_ + entryName);
    }
    fs::create_directories(folder_ + "Screenshots");
}

ScratchData::~ScratchData() {
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// Makes the linked folders along the path real, one level at a time. For
// "Levels/MainMenu/MainMenu.lvl", Levels becomes a real folder of links, then MainMenu inside it
// does, and only then is the link to the file removed.
void ScratchData::Unlink(const std::string& relative) {
    fs::path walked = folder_;
    for (const fs::path& part : fs::path(relative).parent_path()) {
        walked /= part;
        if (!fs::is_symlink(walked)) continue;
        fs::path target = fs::read_symlink(walked);
        fs::remove(walked);
        fs::create_directory(walked);
        for (const auto& entry : fs::directory_iterator(target))
            fs::create_symlink(entry.path(), walked / entry.path().filename());
    }
    std::error_code ignored;
    fs::remove(folder_ + relative, ignored);
}

void ScratchData::Replace(const std::string& relative, const std::string& bytes) {
    Unlink(relative);
    std::ofstream(folder_ + relative, std::ios::binary) << bytes;
}

void ScratchData::Remove(const std::string& relative) { Unlink(relative); }

// The bytes are read first, since Replace drops the link they are read through.
void ScratchData::Cut(const std::string& relative, size_t bytes) {
    std::string whole = Read(relative);
    Replace(relative, whole.substr(0, bytes));
}

// A file that cannot be opened reads as an empty string.
std::string ScratchData::Read(const std::string& relative) const {
    std::ifstream in(folder_ + relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void StartGameOver(const std::string& folder, uint64_t seed) {
    eng::ResetForTests();
    ResetGameStateForTests();
    FrameSteps() = DefaultFrameSteps();
    // Whatever the game keeps of the player's own stays in the scratch folder.
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder + "user").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "user").c_str(), 1);
    eng::Config config;
    config.backend = eng::BackendKind::kHeadless;
    config.scripted = true;
    config.dataFolder = folder;
    eng::Configure(config);
    ProgramOptions() = Options{};
    ProgramOptions().dataFolder = folder;
    ProgramOptions().seed = seed;
    auto& g = G();
    g.dataPath = folder;
    MainWindow().File1.SetPath(g.dataPath + "Levels");
    MainWindow().musicDir.SetPath(FilesystemRoot());
    InitEngine();
    SetDefaults();
    LoadAssets();
}

void StartRunOver(const std::string& folder, const std::string& course, double frameMs) {
    StartGameOver(folder);
    eng::SetScriptFrameMs(frameMs);
    // Seeded after start-up, so that random numbers drawn while loading do not shift the run's own
    // sequence.
    SeedRnd(1);
    auto& g = G();
    g.levelFile = course;
    g.inMenu = false;
    ResetRun();
    LoadLevel();
}
