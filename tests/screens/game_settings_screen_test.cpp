// The game-settings screen: its rows come from the table alone, Left and
// Right change a value within its choices or range, Accept writes
// settings.txt and Back puts every old value back; F2 opens it from the
// graphics screen, over the main menu or a paused run, and the screen below
// comes back as it was.
#include <filesystem>
#include <memory>

#include <gmock/gmock.h>

#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/game_settings_screen.h"
#include "screens/option_screens.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;

namespace {

constexpr int kEnter = 28, kUp = 200, kDown = 208, kLeft = 203, kRight = 205, kF2 = 60;

int applied = 0;
void CountApply() { ++applied; }

// Three settings on fields of the record the menus leave alone here, one of
// them kept off the screen.
const std::vector<GameSetting>& Table() {
    static const std::vector<GameSetting> table{
        {"level-of-pain", "Level of pain", &GameState::effectsPercent, 1, {"easy", "normal", "hard"}, 0, 0, true,
         CountApply},
        {"hidden-count", "Hidden count", &GameState::courseGrade, 4, {}, 0, 9, false},
        {"spare-lives", "Spare lives", &GameState::musicPercent, 2, {}, 0, 3},
        {"pad-kick", "Kick", &GameState::grab1WordOffset, 1, {"none", "a", "b"}, 0, 0, true, nullptr, SettingsPage::kPad},
    };
    return table;
}

class GameSettingsScreenTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        ListGameSettingsOnScreen(&Table());
        for (const GameSetting& s : Table()) G().*s.field = s.standard;
        applied = 0;
        fs::remove(dataFolder + "settings.txt");
    }
    void TearDown() override {
        ListGameSettingsOnScreen(nullptr);
        ScreensTest::TearDown();
    }

    // Presses each key in turn for two frames once the named screen stands
    // in place, a few frames apart so every gate has opened again.
    struct Step {
        std::string screen;
        int key;
    };
    void Drive(std::vector<Step> steps) {
        struct State {
            std::vector<Step> steps;
            size_t next = 0;
            int key = 0, held = 0, wait = 0;
        };
        auto state = std::make_shared<State>(State{std::move(steps)});
        for (int f = 1; f < 3000; ++f) {
            At(f, [state] {
                if (state->held && --state->held == 0) {
                    eng::ScriptKey(state->key, false);
                    state->wait = 8;
                } else if (state->held) {
                } else if (state->wait > 0) {
                    --state->wait;
                } else if (state->next < state->steps.size() && G().menuScreen == state->steps[state->next].screen &&
                           G().menuSlide == -700) {
                    state->key = state->steps[state->next++].key;
                    state->held = 2;
                    eng::ScriptKey(state->key, true);
                }
            });
        }
    }
    // The draws of the last frame that showed the settings screen in place.
    void KeepSettingsFrame(std::vector<eng::Draw2D>* shown) {
        for (int f = 1; f < 3000; ++f)
            At(f, [shown] {
                if (G().menuScreen == "GameSettings" && G().menuSlide == -700) *shown = eng::LastFrame().draws;
            });
    }
    bool SettingsWritten() const { return fs::exists(dataFolder + "settings.txt"); }
};

TEST_F(GameSettingsScreenTest, EveryRowOnScreenShowsItsLabelAndValueAndTheArrowsChangeIt) {
    auto& g = G();
    std::vector<eng::Draw2D> shown;
    KeepSettingsFrame(&shown);
    // normal -> hard -> easy (choices go round), then the lives 2 -> 3, held at 3.
    Drive({{"GameSettings", kRight}, {"GameSettings", kRight}, {"GameSettings", kDown},
           {"GameSettings", kRight}, {"GameSettings", kRight}, {"GameSettings", kDown},
           {"GameSettings", kEnter}});
    PrepareGameSettings();
    RunMenu();

    EXPECT_EQ(g.menuItemCount, 4) << "two rows, Accept and Back";
    EXPECT_EQ(g.menuChoice, 3);
    EXPECT_EQ(g.effectsPercent, 0);
    EXPECT_EQ(g.musicPercent, 3);
    EXPECT_EQ(g.courseGrade, 4);
    EXPECT_EQ(applied, 2) << "each change of a row with an apply";
    EXPECT_TRUE(SettingsWritten());

    EXPECT_EQ(CharactersAt(shown, 165), "gamesettings");
    EXPECT_EQ(CharactersAt(shown, 200, 0, 290), "levelofpain");
    EXPECT_EQ(CharactersAt(shown, 200, 300), "easy");
    EXPECT_EQ(CharactersAt(shown, 224, 0, 290), "sparelives");
    EXPECT_EQ(CharactersAt(shown, 224, 300), "3");
    EXPECT_EQ(CharactersAt(shown, 248), "") << "the hidden row takes no line";
    // The value sits between its arrows, whatever its width.
    ASSERT_EQ(Pictures(shown, "HUDrightarrow").size(), 2u);
    EXPECT_GT(Pictures(shown, "HUDrightarrow")[0].x1, Pictures(shown, "HUDleftarrow")[0].x1 + 16 + 4 * 11);
    EXPECT_LT(Pictures(shown, "HUDrightarrow")[1].x1, Pictures(shown, "HUDrightarrow")[0].x1);
}

TEST_F(GameSettingsScreenTest, BackPutsEveryValueBackAndWritesNothing) {
    auto& g = G();
    // hard, then the lives 2 -> 1 -> 0, held at 0; Up from the first row is Back.
    Drive({{"GameSettings", kRight}, {"GameSettings", kDown}, {"GameSettings", kLeft}, {"GameSettings", kLeft},
           {"GameSettings", kLeft}, {"GameSettings", kUp}, {"GameSettings", kUp}, {"GameSettings", kEnter}});
    PrepareGameSettings();
    RunMenu();
    EXPECT_EQ(g.menuChoice, 4);
    EXPECT_EQ(g.effectsPercent, 1);
    EXPECT_EQ(g.musicPercent, 2);
    EXPECT_EQ(applied, 2) << "once for the change, once for putting it back";
    EXPECT_FALSE(SettingsWritten());
}

TEST_F(GameSettingsScreenTest, F2OnTheGraphicsScreenOpensItAndTheGraphicsScreenComesBackAsItWas) {
    auto& g = G();
    g.bloodEffects = true;
    g.drawDistance = 3000;
    std::vector<eng::Draw2D> graphics;
    At(20, [&] { graphics = eng::LastFrame().draws; });
    // Blood off, down to Accept, F2: the settings (hard, Accept); back on the
    // graphics screen on Accept still, Up twice to Cancel... which is Back:
    // every graphics change goes, the setting stays.
    Drive({{"GraphicsOptions", kLeft}, {"GraphicsOptions", kUp}, {"GraphicsOptions", kUp},
           {"GraphicsOptions", kF2}, {"GameSettings", kRight}, {"GameSettings", kDown}, {"GameSettings", kDown},
           {"GameSettings", kEnter}, {"GraphicsOptions", kDown}, {"GraphicsOptions", kEnter}});
    PrepareGraphicsOptions();
    g.prevMenuScreen = "Main";
    RunMenu();

    EXPECT_EQ(g.menuScreen, "GraphicsOptions");
    EXPECT_EQ(g.menuChoice, 6) << "the Enter that closed the settings did not confirm Accept below";
    EXPECT_EQ(g.prevMenuScreen, "GraphicsOptions");
    EXPECT_TRUE(g.bloodEffects) << "Cancel still knows the graphics values from before F2";
    EXPECT_EQ(g.effectsPercent, 2);
    EXPECT_TRUE(SettingsWritten());
    EXPECT_EQ(CharactersAt(graphics, 430), "f2orpady:gamesettings");
}

TEST_F(GameSettingsScreenTest, F2OnTheControlsScreenOpensThePadPageWithItsRowsOnly) {
    auto& g = G();
    std::vector<eng::Draw2D> shown;
    for (int f = 1; f < 3000; ++f)
        At(f, [&shown] {
            if (G().menuScreen == "PadControls" && G().menuSlide == -700) shown = eng::LastFrame().draws;
        });
    std::vector<eng::Draw2D> controls;
    At(20, [&] { controls = eng::LastFrame().draws; });
    // Kick a -> b, Accept (Down from the row), then the controls screen's Back (Up from Sensitivity).
    Drive({{"ControlOptions", kF2}, {"PadControls", kRight}, {"PadControls", kDown}, {"PadControls", kEnter},
           {"ControlOptions", kUp}, {"ControlOptions", kEnter}});
    PrepareControlOptions();
    RunMenu();
    EXPECT_EQ(g.grab1WordOffset, 2);
    EXPECT_EQ(g.effectsPercent, 1) << "the game page's rows are not on this one";
    EXPECT_EQ(CharactersAt(shown, 165), "padcontrols");
    EXPECT_EQ(CharactersAt(shown, 200, 0, 290), "kick");
    EXPECT_EQ(CharactersAt(shown, 200, 300), "b");
    EXPECT_EQ(CharactersAt(shown, 224), "leftstick,d-pad:steer") << "what no setting changes";
    EXPECT_EQ(CharactersAt(controls, 490), "f2orpady:padcontrols");
    EXPECT_TRUE(SettingsWritten());
}

class GameSettingsOverPauseTest : public GameSettingsScreenTest {
protected:
    void SetUp() override {
        GameSettingsScreenTest::SetUp();
        LoadLevelText("slope.lvl", LevelText(""));
        G().inMenu = false;
        G().hudSlide = 0;
        StartCounting();
    }
};

TEST_F(GameSettingsOverPauseTest, TheRunsPauseMenuReachesItThroughTheGraphicsScreen) {
    auto& g = G();
    std::vector<Step> steps(5, {"Pause", kDown});  // to Graphics Options
    for (Step s : std::vector<Step>{{"Pause", kEnter}, {"GraphicsOptions", kF2}, {"GameSettings", kLeft},
                                    {"GameSettings", kUp}, {"GameSettings", kUp}, {"GameSettings", kEnter},
                                    {"GraphicsOptions", kUp}, {"GraphicsOptions", kUp}, {"GraphicsOptions", kEnter},
                                    {"Pause", kEnter}})
        steps.push_back(s);
    Drive(steps);
    RunPauseMenu();
    EXPECT_EQ(g.menuChoice, 1) << "resumed";
    EXPECT_FALSE(g.gamePaused);
    EXPECT_EQ(g.effectsPercent, 0);
    EXPECT_EQ(g.levelFile, "slope.lvl");
}

}  // namespace
