// A data file missing, unreadable, cut short or garbled ends the program at
// start-up with a message that names the file.
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "audio/sound_effects.h"
#include "state/game_state.h"
#include "scratch_data.h"

namespace fs = std::filesystem;

namespace {

// One way to spoil a fresh data folder, and the text expected when the game then starts on it. The
// text is a regular expression searched for within the child's stderr, so it need not match the
// whole message.
struct BadFile {
    const char* what;
    std::function<void(ScratchData&)> damage;
    const char* named;  // a pattern the message must hold
};

// The name still exists but cannot be read as a file, which is a different failure from a missing
// one. The link has to go first, because a folder cannot be made where it stands.
void Unreadable(ScratchData& data, const std::string& relative) {
    data.Remove(relative);
    fs::create_directories(data.Folder() + relative);  // a folder where the file should be
}

// The entries spoil a file at different depths: gone altogether, cut after its first bytes so that
// the header may still look right, or filled with bytes of no valid format. The BMP entry keeps
// the "BM" signature, so it is the rest of the header that is bad. The menu level entry also
// expects a line number in the message.
const BadFile kBadFiles[] = {
    {"missing texture", [](ScratchData& d) { d.Remove("snowtex.jpg"); }, "snowtex.jpg"},
    {"unreadable texture", [](ScratchData& d) { Unreadable(d, "woodfenc.bmp"); }, "woodfenc.bmp"},
    {"cut-short DDS texture", [](ScratchData& d) { d.Cut("IceAlpha.dds", 200); }, "IceAlpha.dds"},
    {"garbled JPEG texture", [](ScratchData& d) { d.Replace("light2.jpg", std::string(600, 'x')); }, "light2.jpg"},
    {"garbled BMP texture", [](ScratchData& d) { d.Replace("xxsign.bmp", "BM" + std::string(80, '\x7f')); },
     "xxsign.bmp"},
    {"missing model", [](ScratchData& d) { d.Remove("pinetree.x"); }, "pinetree.x"},
    {"cut-short model", [](ScratchData& d) { d.Cut("snowdome.x", 300); }, "snowdome.x"},
    {"garbled model", [](ScratchData& d) { d.Replace("light1.x", "{\"asset\": [broken"); }, "light1.x"},
    {"missing rider model", [](ScratchData& d) { d.Remove("FRSChar.mdl"); }, "FRSChar.mdl"},
    {"missing sound", [](ScratchData& d) { d.Remove("SFX/jump.wav"); }, "jump.wav"},
    {"garbled sound", [](ScratchData& d) { d.Replace("SFX/jump.wav", "RIFF\x10\0\0\0WAVEjunkjunk"); }, "jump.wav"},
    {"missing menu level", [](ScratchData& d) { d.Remove("Levels/MainMenu/MainMenu.lvl"); }, "MainMenu.lvl"},
    {"menu level ending early",
     [](ScratchData& d) { d.Replace("Levels/MainMenu/MainMenu.lvl", d.Read("Levels/MainMenu/MainMenu.lvl").substr(0, 400)); },
     "MainMenu.lvl line [0-9]+: ends before < END >"},
    {"missing menu height map", [](ScratchData& d) { d.Remove("Maps/menuledge.hmi"); }, "menuledge.hmi"},
    {"cut-short menu height map", [](ScratchData& d) { d.Cut("Maps/menuledge.hmi", 1000); }, "menuledge.hmi"},
    {"missing loading picture", [](ScratchData& d) { d.Remove("LoadScr"); }, "LoadScr"},
};

// The damage is done before EXPECT_EXIT, which runs the start in a child process, so its exit with
// status 1 leaves this loop running. The scratch folder is removed at the end of each pass, which
// lets every case use the same name without inheriting the damage before it.
TEST(StartupFiles, EachBadDataFileEndsTheProgramNamingIt) {
    for (const BadFile& bad : kBadFiles) {
        SCOPED_TRACE(bad.what);
        ScratchData data("startup");
        bad.damage(data);
        EXPECT_EXIT(StartGameOver(data.Folder()), ::testing::ExitedWithCode(1), bad.named);
    }
}

TEST(StartupFiles, TheGeneratedDataFolderStartsWithoutAWarningAndEverythingLoaded) {
    ScratchData data("startup-clean");
    ::testing::internal::CaptureStderr();
    // Runs in the test process itself, so the state it leaves can be looked at below.
    StartGameOver(data.Folder());
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::Not(::testing::HasSubstr("warning")));
    const auto& g = G();
    // The menu level stands behind the main menu, the rider on its seat.
    EXPECT_EQ(g.levelFile, "");
    EXPECT_EQ(g.levelMapName, "menuledge");
    EXPECT_TRUE(g.terrain.Exists());
    EXPECT_TRUE(g.riderModel.Exists());
    // The enemy sets are numbered from 1.
    for (int set = 1; set <= 2; ++set) {
        EXPECT_TRUE(g.enemyActor(set).Exists()) << "enemy set " << set;
        EXPECT_TRUE(g.enemyHead(set).Exists()) << "enemy set " << set;
    }
    // Both numbers are counted in the same walk, so a sound effect added to the game is covered
    // without a change here.
    int sounds = 0, loaded = 0;
    ForEachSoundEffect([&](const auto& sound) {
        ++sounds;
        loaded += sound.Exists();
    });
    EXPECT_EQ(loaded, sounds) << "every sound effect is loaded";
    // ScratchData leaves any log in the generated folder unlinked, so a file found here was
    // written by this start.
    EXPECT_TRUE(fs::is_regular_file(data.Folder() + "tv3d_debug.txt")) << "the engine's log is in the user folder";
}

}  // namespace
