// Game paths on a Linux data folder.
#include "engine_fixture.h"

namespace {

using PathsTest = EngineTest;

// A game path gets the data folder in front and forward slashes, and its parts are matched to the
// disk whatever their case. An absolute path must not get the folder a second time.
TEST_F(PathsTest, BackslashesAndFolderAndCase) {
    WriteFile("Levels/MainMenu/MainMenu.lvl", "x");
    WriteFile("textures/snowtex.jpg", "x");
    std::string data = folder_.string() + "/";
    struct Case {
        std::string game, resolved;
    } cases[] = {
        {"Levels\\MainMenu\\MainMenu.lvl", data + "Levels/MainMenu/MainMenu.lvl"},
        {"levels\\mainmenu\\MAINMENU.LVL", data + "Levels/MainMenu/MainMenu.lvl"},  // a modder's spelling
        {"Textures\\SnowTex.jpg", data + "textures/snowtex.jpg"},
        {"Levels\\new\\file.lvl", data + "Levels/new/file.lvl"},   // not there yet: kept as written
        {data + "Levels/MainMenu/MainMenu.lvl", data + "Levels/MainMenu/MainMenu.lvl"},  // absolute
    };
    for (const Case& c : cases) EXPECT_EQ(eng::ResolvePath(c.game), c.resolved) << c.game;
}

TEST_F(PathsTest, SearchFolderIsTheBaseOfRelativePaths) {
    WriteFile("Mods/Ice/Levels/x.lvl", "x");
    engine_.SetSearchFolder("mods\\ice");
    EXPECT_EQ(eng::ResolvePath("Levels\\X.lvl"), folder_.string() + "/Mods/Ice/Levels/x.lvl");
}

}  // namespace
