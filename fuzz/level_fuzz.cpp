// Level files through the game's own LoadLevel, over the generated data
// folder with every asset loaded once. A level either builds, leaving every
// count within its table and every Single finite, or ends the program with a
// message that names the file.
//
// The scratch data folder links to the generated one's assets and adds a
// tiny map "fuzz" (Maps/fuzz.hmi, Maps/fuzzHUD.dds) so that a level loads in
// a moment; the seeds name that map.
#include <filesystem>
#include <fstream>

#include "engine/context.h"
#include "frame/file_listing.h"
#include "frame/game_state.h"
#include "frame/procedures.h"
#include "frame/program_options.h"
#include "record_checks.h"
#include "world/level_reader.h"
#include "support.h"

namespace fs = std::filesystem;

namespace {

void Put32(std::ofstream& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void WriteTinyMap(const std::string& maps) {
    std::ofstream hmi(maps + "fuzz.hmi", std::ios::binary);
    hmi.write("HMI1", 4);
    Put32(hmi, 4);
    Put32(hmi, 4);
    Put32(hmi, 0);
    for (int i = 0; i < 16; ++i) Put32(hmi, 0);
    std::ofstream dds(maps + "fuzzHUD.dds", std::ios::binary);
    dds.write("DDS ", 4);
    uint32_t header[31] = {124, 0x100F, 1, 1, 4};
    header[18] = 32;          // pixel format size
    header[19] = 0x41;        // RGB with alpha
    header[21] = 32;          // bits
    header[22] = 0x00FF0000;  // masks
    header[23] = 0x0000FF00;
    header[24] = 0x000000FF;
    header[25] = 0xFF000000;
    for (uint32_t v : header) Put32(dds, v);
    Put32(dds, 0xFFFFFFFF);
}

std::string MakeDataFolder() {
    const std::string generated = fuzz::GeneratedData();
    const std::string folder = fuzz::Scratch() + "Data/";
    fs::create_directories(folder + "Levels");
    fs::create_directories(folder + "Maps");
    for (const auto& entry : fs::directory_iterator(generated)) {
        std::string name = entry.path().filename().string();
        if (name == "Levels" || name == "Maps" || name == "tv3d_debug.txt" || name == "preferences.txt") continue;
        fs::create_symlink(entry.path(), folder + name);
    }
    fs::copy_file(generated + "preferences.txt", folder + "preferences.txt");
    fs::create_symlink(generated + "Levels/MainMenu", folder + "Levels/MainMenu");
    for (const auto& entry : fs::directory_iterator(generated + "Maps"))
        fs::create_symlink(entry.path(), folder + "Maps/" + entry.path().filename().string());
    WriteTinyMap(folder + "Maps/");
    return folder;
}

struct Limit {
    const char* count;
    int value, most;
};

void CheckLevel() {
    const auto& g = G();
    const Limit limits[] = {
        {"treeCount", g.treeCount, 800},           {"iceCount", g.iceCount, 100},
        {"fenceCount", g.fenceCount, 500},         {"floodlightCount", g.floodlightCount, 100},
        {"snowMachineCount", g.snowMachineCount, 50}, {"dangerSignCount", g.dangerSignCount, 30},
        {"enemyCount", g.enemyCount, 50},          {"pathNodeCount", g.pathNodeCount, 500},
        {"bannerCount", g.bannerCount, 50},
    };
    for (const Limit& l : limits)
        fuzz::Require(l.value >= 0 && l.value <= l.most,
                      std::string(l.count) + " = " + std::to_string(l.value) + " after a level load");
    std::vector<std::string> bad = NonFiniteSingles(g);
    fuzz::Require(bad.empty(), "a level load left Singles that are not finite: " + FirstFew(bad));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::CatchFatalErrors();
    std::string data = MakeDataFolder();
    eng::Config config;
    config.backend = eng::BackendKind::kHeadless;
    config.scripted = true;
    config.dataFolder = data;
    eng::Configure(config);
    ProgramOptions().dataFolder = data;
    ProgramOptions().seed = 1;
    try {
        auto& g = G();
        g.dataPath = data;
        MainWindow().File1.SetPath(g.dataPath + "Levels");
        InitEngine();
        SetDefaults();
        LoadAssets();
    } catch (const eng::FatalError& e) {
        fuzz::Finding(std::string("the generated data folder does not load: ") + e.what());
    }
    fuzz::TakeErrorText();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteInput("Data/Levels/fuzz.lvl", data, size);
    G().levelFile = "fuzz.lvl";
    try {
        LoadLevel();
        CheckLevel();
    } catch (const eng::FatalError& e) {
        std::string message = e.what();
        fuzz::Require(message.find("fuzz.lvl") != std::string::npos || message.find("Maps\\") != std::string::npos ||
                          message.find("Maps/") != std::string::npos,
                      "a level's failure that names no file: " + message);
        CloseLevelFile();
    }
    fuzz::TakeErrorText();
    return 0;
}
