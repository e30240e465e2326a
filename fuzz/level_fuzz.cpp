// Level files through the game's own LoadLevel, over the generated data
// folder with every asset loaded once. A level either builds, leaving every
// count within its table and every Single finite, or ends the program with a
// message that names the file.
//
// The scratch data folder links to the generated one's assets and adds a
// tiny map "fuzz" (Maps/fuzz.hmi, Maps/fuzzHUD.dds) so that a level loads in
// a moment; the seeds name that map.
#include <string>

#include "engine/context.h"
#include "state/game_state.h"
#include "world/world.h"
#include "record_checks.h"
#include "support.h"
#include "support/data_folders.h"
#include "support/game_boot.h"
#include "world/level_reader.h"

namespace {

// The scratch data folder, alive as long as the fuzzer; its Levels and Maps
// folders are folders of its own, so the inputs never reach the generated one.
support::ScratchData& Data() {
    static support::ScratchData data("fuzz-level", fuzz::GeneratedData());
    return data;
}

void MakeDataFolder() {
    Data().Replace("Maps/fuzz.hmi", support::FlatHeightMap(4, 4, 0));
    Data().Replace("Maps/fuzzHUD.dds", support::TinyDds());
    Data().Replace("Levels/fuzz.lvl", "");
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
    try {
        MakeDataFolder();
        support::StartGameOver(Data().Folder());
    } catch (const eng::FatalError& e) {
        fuzz::Finding(std::string("the generated data folder does not load: ") + e.what());
    }
    fuzz::TakeErrorText();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    support::WriteFile(Data().Folder() + "Levels/fuzz.lvl",
                       std::string(reinterpret_cast<const char*>(data), size));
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
