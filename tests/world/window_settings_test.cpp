// The window as the settings keep it: the start's choice from the settings
// and the command line, and what the game writes back when it ends.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "state/program_options.h"
#include "screens/window_settings.h"
#include "world_fixture.h"

namespace fs = std::filesystem;

namespace {

class WindowSettingsTest : public WorldTest {
protected:
    std::string SettingsText() {
        std::ifstream in(dataFolder + "settings.txt", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(WindowSettingsTest, TheCommandLineChoosesForOneRunOverTheSetting) {
    auto& g = G();
    // The first two cases pass no option, so the setting decides. In the other two the option
    // contradicts the setting and must win. No case gives both options.
    const struct {
        int fullScreen;
        bool windowed, fullscreen;
        bool expectWindowed;
    } cases[] = {
        {1, false, false, false}, {0, false, false, true},  // the setting
        {1, true, false, true},   {0, false, true, false},  // --windowed, --fullscreen
    };
    for (const auto& c : cases) {
        g.fullScreen = static_cast<GameState::Integer>(c.fullScreen);
        g.windowWidth = 1280;
        g.windowHeight = 800;
        // The options are shared by the whole program, so both are set on each pass and none is
        // left over from the case before.
        ProgramOptions().windowed = c.windowed;
        ProgramOptions().fullscreen = c.fullscreen;
        eng::Config config;
        ChooseWindow(&config);
        EXPECT_EQ(config.windowed, c.expectWindowed) << c.fullScreen << c.windowed << c.fullscreen;
        EXPECT_EQ(config.windowWidth, 1280);
        EXPECT_EQ(config.windowHeight, 800);
    }
}

TEST_F(WindowSettingsTest, AWindowThePlayerChangedIsKeptAndTheFilesOtherSettingsWithIt) {
    auto& g = G();
    // The last name is one the game does not know. It must come through the rewrite unchanged, as
    // must wide-picture, whose value in memory differs from the file.
    WriteFile("settings.txt", "fullscreen = on\nwide-picture = on\nfrom-the-future = 7\n");
    g.widePicture = 0;  // changed on the settings screen but never accepted
    g.engine.SetFullscreen(!g.engine.IsFullscreen());  // as Alt+Enter does it,
    // The hook carries the engine's new state into g.fullScreen, which the saved text is compared
    // with below.
    eng::RunDisplayHook();                              // and tells the game
    EXPECT_EQ(g.fullScreen, g.engine.IsFullscreen() ? 1 : 0);
    KeepWindowSettings();
    std::string text = SettingsText();
    EXPECT_THAT(text, ::testing::HasSubstr(std::string("fullscreen = ") + (g.fullScreen ? "on" : "off") + "\n"));
    // The file had no size lines, so saving must add them as well as change the line already
    // there.
    EXPECT_THAT(text, ::testing::HasSubstr("window-width = 1024\nwindow-height = 768\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("wide-picture = on\n"));
    EXPECT_THAT(text, ::testing::HasSubstr("from-the-future = 7\n"));
}

TEST_F(WindowSettingsTest, AWindowLeftAloneWritesNothing) {
    // The file is removed first, so finding one afterwards would prove a write. Removing a file
    // that is not there is no error.
    fs::remove(dataFolder + "settings.txt");
    KeepWindowSettings();
    EXPECT_FALSE(fs::exists(dataFolder + "settings.txt")) << "the start's own choice is no change";
}

}  // namespace
