// Help where it is needed: the hint line at the foot of every menu screen,
// the how-to-play card on Tab and at a first start, and the keys that start
// a run in its first seconds.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/world.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "world/world.h"
#include "state/program_options.h"
#include "screens/game_settings_screen.h"
#include "screens/how_to_play.h"
#include "screens/menu_hints.h"
#include "screens/menu_text.h"
#include "screens/option_screens.h"
#include "screens/run_notices.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

// Checks the hint line, the how-to-play card and the start keys of a run by reading back the
// pictures drawn in recorded frames. Menu tests set up a screen, schedule looks and keys by frame
// number, let the menu run until an item closes it, and then examine the copied draws. Other tests
// call the text functions directly after setting the global state they depend on. Texts read from
// draws have no spaces, so "press the new key" is compared as pressthenewkey, while texts taken
// from the functions keep theirs.
constexpr int kEnter = 28, kTab = 15, kDown = 208, kEscape = 1;
constexpr float kHintY = 743;
// A screen is in place from its 13th frame.
constexpr int kInPlace = 14;

// Corners may come in either order, so they are sorted first. The comparisons are strict, so
// shapes that merely touch do not overlap: a picture ending at x 300 is clear of a box starting at
// 300.
bool Overlaps(const eng::Draw2D& d, float x1, float y1, float x2, float y2) {
    float left = std::min(d.x1, d.x2), right = std::max(d.x1, d.x2);
    float top = std::min(d.y1, d.y2), bottom = std::max(d.y1, d.y2);
    return left < x2 && right > x1 && top < y2 && bottom > y1;
}

class HelpTest : public ScreensTest {
protected:
    // The draws of a frame of the screen in place; the screen is then left
    // through its item `closing`.
    std::vector<eng::Draw2D> FrameOf(const std::string& screen, int closing) {
        // The caller must have set up the items already. The look is at frame 20, the closing item
        // is put in place at 21 without any arrow keys, and Enter confirms it at 22. The hooks
        // write to this local, which works because RunMenu has returned before the function does.
        std::vector<eng::Draw2D> shown;
        At(kInPlace + 6, [&shown] { shown = eng::LastFrame().draws; });
        At(kInPlace + 7, [closing] { G().menuChoice = static_cast<GameState::Integer>(closing); });
        Press(kEnter, kInPlace + 8, 2);
        auto& g = G();
        g.menuScreen = screen;
        g.menuSlide = 0;
        g.hudSlide = -64;
        RunMenu();
        // Starts the frame numbers over, so that the next screen can use the same fixed frames.
        StartCounting();
        return shown;
    }
    static std::string Hint(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, kHintY, kHintLeft); }
    // The hint's dark box is there, and nothing else the screen draws lies within it.
    static void ExpectHintCoversNothing(const std::vector<eng::Draw2D>& draws, const std::string& screen) {
        // Points into draws itself, so the loops below must go over the same vector by reference
        // for the address comparison to recognise the box.
        const eng::Draw2D* box = nullptr;
        for (const eng::Draw2D& d : draws)
            if (d.kind == eng::Draw2D::Kind::kTexture && d.textureIndex == 0 && d.y1 == kHintTop) box = &d;
        // Leaves just this helper on failure, not the calling test; without it the null pointer
        // would be read below.
        ASSERT_NE(box, nullptr) << screen;
        EXPECT_GE(box->x1, kHintLeft) << screen;
        for (const eng::Draw2D& d : draws) {
            if (d.kind == eng::Draw2D::Kind::kTexture && d.y1 == kHintY) {
                EXPECT_LE(d.x2, 1018) << screen << ": off the edge";
            }
        }
        for (const eng::Draw2D& d : draws) {
            bool hint = &d == box || (d.kind == eng::Draw2D::Kind::kTexture && d.y1 == kHintY);
            // The menu's picture over the world's backdrop is the world's, not the screen's.
            bool backdrop = d.texture == "opt3" || d.texture.starts_with("reset");
            // The crosshair's lines start at the left or top edge and may cross any part of the
            // screen, so meeting the hint box is no fault of the layout.
            bool crosshair = d.kind == eng::Draw2D::Kind::kLine && (d.x1 == 0 || d.y1 == 0);
            if (hint || backdrop || crosshair) continue;
            EXPECT_FALSE(Overlaps(d, box->x1, box->y1, box->x2, box->y2)) << screen << ": " << d.texture;
        }
    }
    // Frames from the next one on that show the card's title.
    int CardFrames() const {
        int n = 0;
        // The title is drawn at height 72, and a frame counts when exactly that text is read
        // there.
        for (const auto& frame : frames) n += CharactersAt(frame, 72) == "howtoplay" ? 1 : 0;
        return n;
    }
};

TEST_F(HelpTest, EveryMenuScreenHasAHintLineThatCoversNothingItDraws) {
    auto& g = G();
    struct Case {
        const char* screen;
        void (*prepare)();
        int closing;
    };
    // The last number is the item that leaves the screen. For the game settings it is worked out
    // from the table: after the rows come Accept and then Back, so four rows would put Back at
    // item 6.
    const Case cases[] = {
        {"Main", [] { SetMenuItems(std::array<MenuItem, 2>{{{38, 215, true}, {63, 265, true}}}); }, 1},
        {"Pause", [] { SetMenuItems(std::array<MenuItem, 3>{{{38, 215, true}, {63, 265, true}, {88, 315, true}}}); }, 1},
        {"SoundOptions", PrepareSoundOptions, 5},
        {"GraphicsOptions", PrepareGraphicsOptions, 6},
        {"ControlOptions", PrepareControlOptions, 16},
        {"GameSettings", PrepareGameSettings, static_cast<int>(SettingsRows(SettingsPage::kGame).size()) + 2},  // Back
    };
    for (const Case& c : cases) {
        // Must come before FrameOf, which runs the menu at once with the items it finds.
        c.prepare();
        std::vector<eng::Draw2D> draws = FrameOf(c.screen, c.closing);
        EXPECT_THAT(Hint(draws), HasSubstr("choose")) << c.screen;
        ExpectHintCoversNothing(draws, c.screen);
    }
    g.menuScreen = "";
}

TEST_F(HelpTest, TheScreensWithinScreensHaveTheirHintsToo) {
    auto& g = G();
    constexpr int kR = 19, kN = 49, kJ = 36;
    // Gives the level list one course to show, in the test's own data folder.
    WriteFile("Levels/bluebird.lvl", "level");
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    auto levelList = [] {
        auto& g = G();
        SetMenuItems(std::array<MenuItem, 1>{{{38, 235, true}}});
        g.menuScreen = "SelectLevel";
        // The list starts with nothing selected and no top row, as -1 marks both, but active, so
        // that it takes the keys.
        g.listSelection = -1, g.listTop = -1, g.listActive = true;
    };
    // Sets the chosen item directly and confirms it one frame later, so the case does not depend
    // on how many presses lead there.
    auto choose = [this](int item, int frame) {
        At(frame, [item] { G().menuChoice = static_cast<GameState::Integer>(item); });
        Press(kEnter, frame + 1, 1);
    };
    struct Case {
        const char* what;
        // A std::function rather than the plain function pointer of the test above, because these
        // lambdas capture the helpers and the fixture.
        std::function<void()> prepare;  // the screen, and the keys that reach the moment and leave it
        int shown;                      // the frame looked at
        const char* said;
    };
    const Case cases[] = {
        {"the level list", [&] { levelList(); Press(kEnter, kInPlace + 8, 3); }, kInPlace + 4, "course"},
        {"the replays list",
         [&] {
             // R at frame 16 switches to the replays, the look is at 24, R at 30 switches back,
             // and Enter at 40 leaves. Without the second R the Enter would meet the replays
             // instead of the course list.
             levelList();
             Press(kR, kInPlace + 2, 1);
             Press(kR, kInPlace + 16, 1);
             Press(kEnter, kInPlace + 26, 3);
         },
         kInPlace + 10, "replay"},
        {"a new course's form",
         [&] {
             levelList();
             Press(kN, kInPlace + 2, 1);
             // Escape closes the form first, so that the Enter at frame 40 acts on the level list.
             Press(kEscape, kInPlace + 16, 1);
             Press(kEnter, kInPlace + 26, 3);
         },
         kInPlace + 10, "seed"},
        {"the music browser",
         [&] {
             PrepareSoundOptions();
             choose(3, kInPlace + 1);  // the folder: Enter opens the browser
             Press(kEnter, kInPlace + 16, 1);  // on its play row: back to the screen
             choose(5, kInPlace + 26);
         },
         kInPlace + 10, "folder"},
        {"a control given its key",
         [&] {
             PrepareControlOptions();
             choose(3, kInPlace + 1);
             // The capture has to end with a key before item 16 can be chosen; the look at frame
             // 24 falls while the key is still awaited.
             Press(kJ, kInPlace + 16, 1);
             choose(16, kInPlace + 26);  // Back puts the key back
         },
         kInPlace + 10, "pressthenewkey"},
        {"the pad controls",
         [&] {
             PrepareSettingsScreen(SettingsPage::kPad);
             choose(static_cast<int>(SettingsRows(SettingsPage::kPad).size()) + 2, kInPlace + 7);
         },
         kInPlace + 4, "choose"},
        {"the results",
         [&] {
             SetMenuItems(std::array<MenuItem, 4>{{{38, 455, true}, {38, 480, true}, {38, 505, true}, {38, 530, true}}});
             G().menuScreen = "Results";
             choose(1, kInPlace + 7);
         },
         kInPlace + 4, "select"},
    };
    for (const Case& c : cases) {
        std::vector<eng::Draw2D> shown;
        // Adds the case's name to failures reported from inside the helpers too.
        SCOPED_TRACE(c.what);
        c.prepare();
        At(c.shown, [&shown] { shown = eng::LastFrame().draws; });
        // Puts the screen at the start of its slide, as FrameOf does, since the frame numbers in
        // the table count from there.
        g.menuSlide = 0;
        g.hudSlide = -64;
        RunMenu();
        StartCounting();
        EXPECT_THAT(Hint(shown), HasSubstr(c.said)) << c.what;
        ExpectHintCoversNothing(shown, c.what);
    }
    EXPECT_EQ(g.keyJump, 57) << "the key given was put back";
    g.menuScreen = "";
}

TEST_F(HelpTest, TheHintSaysWhatTheScreenTakesNow) {
    auto& g = G();
    g.menuScreen = "Main";
    g.menuItemCount = 1;
    g.menuChoice = 1;
    // Whether the chosen item confirms or is a setting decides between the "select" and the
    // "change" wording. No menu runs in this test: each step changes the state and asks for the
    // text again.
    g.menuItemConfirms(1) = true;
    // Every hint fits the foot of the screen right of the credits, in a line or more.
    auto fits = [] {
        // Starts from whether there are lines at all, so that an empty hint cannot pass as one
        // that fits.
        bool all = !MenuHintLines().empty();
        for (const std::string& line : MenuHintLines()) all = all && MenuWordsWidth(line) <= 1008 - kHintLeft - 10;
        return all;
    };
    EXPECT_EQ(MenuHintText(), "\u2191\u2193 or point: choose \u00b7 enter or click: select \u00b7 tab: how to play");
    EXPECT_TRUE(fits());
    g.menuItemConfirms(1) = false;  // a setting
    EXPECT_THAT(MenuHintText(), StartsWith("\u2190\u2192 or arrows: change"));
    EXPECT_TRUE(fits());
    g.menuScreen = "ControlOptions";
    g.menuChoice = 3;
    EXPECT_THAT(MenuHintText(), StartsWith("enter or click, then a key"));
    EXPECT_TRUE(fits());
    // A key field of 0 marks the capture, and the same chosen item now asks for the key instead of
    // offering to change it.
    g.keyJump = 0;  // being captured
    EXPECT_THAT(MenuHintText(), StartsWith("press the new key"));
    EXPECT_TRUE(fits());
    g.menuScreen = "Pause";
    // Ends the capture state before the other screens are looked at.
    g.keyJump = 57;
    // The rider's animation alone changes what the pause menu says. It stays "Dead" for the checks
    // that follow, where the level list still gives its own hint.
    g.currentAnim = "Dead";
    EXPECT_THAT(MenuHintText(), StartsWith("restart rides again"));
    EXPECT_THAT(MenuHintLines().back(), HasSubstr("tab: how to play")) << "the card is named over the dead too";
    EXPECT_TRUE(fits());
    g.menuScreen = "SelectLevel";
    EXPECT_THAT(MenuHintText(), StartsWith("\u2191\u2193, point or wheel: course"));
    EXPECT_TRUE(fits());
    g.menuScreen = "SoundOptions";
    g.menuChoice = 3;
    EXPECT_TRUE(fits());
    // On the same item of the sound screen, the open list now decides the hint: the arrows move
    // through folders.
    g.listActive = true;
    EXPECT_THAT(MenuHintText(), StartsWith("\u2191\u2193, point or wheel: folder"));
    EXPECT_TRUE(fits());
    g.listActive = false;
    g.menuChoice = 4;
    EXPECT_TRUE(fits());
}

TEST_F(HelpTest, TheCardNamesTheKeysAsBound) {
    auto& g = G();
    auto keys = [] {
        std::vector<std::string> out;
        // Collects just the spans marked as keys, in reading order, so the front one is the jump
        // key.
        for (const HelpLine& line : HowToPlayLines())
            for (const HelpSpan& s : line.spans)
                if (s.key) out.push_back(s.text);
        return out;
    };
    std::vector<std::string> before = keys();
    EXPECT_EQ(before.front(), "space");
    EXPECT_THAT(before, ::testing::Contains("lshift"));
    EXPECT_THAT(before, ::testing::Contains("tab"));
    EXPECT_THAT(before, ::testing::Contains("backsp"));
    g.keyJump = 36;       // j
    g.keyCrail = 157;     // a key without a name
    std::vector<std::string> after = keys();
    EXPECT_EQ(after.front(), "j");
    EXPECT_THAT(after, ::testing::Contains("key157"));
    // The old name must be gone from the whole card, which shows that no line has "space" written
    // into it as fixed text.
    EXPECT_THAT(after, ::testing::Not(::testing::Contains("space")));
    // The control screen's scratch fields are left alone.
    g.keyNameCode = 5;
    // Working out key names elsewhere goes through these two fields, so building the card must
    // leave both exactly as set here.
    g.keyNameText = "x";
    HowToPlayLines();
    EXPECT_EQ(g.keyNameCode, 5);
    EXPECT_EQ(g.keyNameText, "x");
}

TEST_F(HelpTest, TheCardTeachesEveryControlAndFitsItsPanel) {
    std::string text;
    // Spans are joined with a space, so a topic of several words is found even where it runs from
    // one span into the next.
    for (const HelpLine& line : HowToPlayLines())
        for (const HelpSpan& span : line.spans) text += span.text + " ";
    for (const char* topic : {"jump", "lshift", "steer", "360", "backflip", "frontflip", "crail", "indy nose", "method",
                              "iguana", "nuclear", "tailgrab", "fire", "pistol or uzi", "the map", "health", "finish",
                              "back to the course", "pause menu", "next song", "screenshot", "menus", "difficulty"})
        EXPECT_THAT(text, HasSubstr(topic));
    std::vector<eng::Draw2D> card;
    Press(kTab, kInPlace + 2, 2);
    At(kInPlace + 10, [&card] { card = eng::LastFrame().draws; });
    // Escape closes the card, and the later Enter leaves the menu so that RunScreen can return.
    Press(kEscape, kInPlace + 12, 2);
    Press(kEnter, kInPlace + 24, 1);
    RunScreen("Main", {{38, 215, 1}});
    // Every word inside the panel (64, 56)-(960, 712), none over the closing line at 682.
    auto panel = std::find_if(card.begin(), card.end(), [](const eng::Draw2D& d) {
        return d.kind == eng::Draw2D::Kind::kTexture && d.textureIndex == 0 && d.x1 == 64 && d.y1 == 56;
    });
    // Has to stop here if the panel was not found, because panel + 1 is formed below and may not
    // go past the end.
    ASSERT_NE(panel, card.end());
    int words = 0;
    // Draws come in drawing order, so what follows the panel belongs to the card and the menu
    // beneath it is left out.
    for (const eng::Draw2D& d : std::vector<eng::Draw2D>(panel + 1, card.end())) {
        if (d.kind != eng::Draw2D::Kind::kTexture || !d.texture.starts_with("HUD")) continue;
        ++words;
        EXPECT_GE(d.x1, 64) << d.texture << " at " << d.y1;
        EXPECT_LE(d.x2, 960) << d.texture << " at " << d.y1;
        // Either the picture belongs to the closing line itself, or its lower edge ends at 682 or
        // above.
        EXPECT_TRUE(d.y1 == 682 || d.y2 <= 682) << d.texture << " at " << d.y1;
    }
    // Guards against a loop that checked next to nothing. Each character is a picture of its own,
    // so several hundred are expected.
    EXPECT_GT(words, 500);
}

TEST_F(HelpTest, TabInAMenuShowsTheCardAndTheKeyThatClosesItDoesNothingElse) {
    auto& g = G();
    g.keyJump = 36;
    std::vector<eng::Draw2D> card;
    Press(kTab, kInPlace + 2, 2);
    At(kInPlace + 10, [&card] { card = eng::LastFrame().draws; });
    // Had this Enter also confirmed the menu, RunScreen would return 1; the Down and second Enter
    // afterwards make it 2.
    Press(kEnter, kInPlace + 12, 3);  // closes the card, does not confirm
    Press(kDown, kInPlace + 24, 1);
    Press(kEnter, kInPlace + 32, 1);
    EXPECT_EQ(RunScreen("Main", {{38, 215, 1}, {63, 265, 1}}), 2);
    EXPECT_EQ(CharactersAt(card, 72), "howtoplay");
    // The first riding line, with the jump key as bound, in orange.
    std::vector<eng::Draw2D> j = Pictures(card, "HUDj");
    ASSERT_FALSE(j.empty());
    // The title has no j in it, so the first one drawn is the bound jump key, and its colour tells
    // it apart from ordinary words.
    EXPECT_EQ(j.front().colors[0], Rgba(1, 0.72f, 0.3f, 1));
    EXPECT_THAT(soundCalls, ::testing::Contains("sndMenuSelect Play"));
}

TEST_F(HelpTest, TheCardShowsItselfOnlyAtTheVeryFirstStart) {
    auto& g = G();
    g.howToPlayShown = 0;
    Press(kEscape, 5, 2);
    ShowHowToPlayOnFirstStart();
    EXPECT_GT(CardFrames(), 0);
    // Both the field and the settings file must change: the field stops a second showing in this
    // session, the file in later ones.
    EXPECT_EQ(g.howToPlayShown, 1);
    std::ifstream in(dataFolder + "settings.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_THAT(text.str(), HasSubstr("how-to-play-shown = yes"));
    // Remembered: not again.
    StartCounting();
    // No key is scheduled this time, because no card should be there to wait for one.
    ShowHowToPlayOnFirstStart();
    EXPECT_EQ(CardFrames(), 0);
    // A scripted session plays the same whatever the user folder remembers.
    g.howToPlayShown = 0;
    // The field is 0 again, so the script file is the one thing that keeps the card away, and the
    // field must stay 0. The options are shared, so the name is cleared straight after the call.
    ProgramOptions().scriptFile = "replay.txt";
    ShowHowToPlayOnFirstStart();
    ProgramOptions().scriptFile.clear();
    EXPECT_EQ(CardFrames(), 0);
    EXPECT_EQ(g.howToPlayShown, 0);
}

class HelpInRunTest : public HelpTest {
protected:
    // Puts the rider into a fresh run outside the menus. Counting starts last, so that the tests'
    // frame numbers begin after loading and the reset.
    void SetUp() override {
        HelpTest::SetUp();
        LoadLevelText("slope.lvl", LevelText(""));
        auto& g = G();
        g.inMenu = false;
        g.hudSlide = 0;
        ResetRun();
        StartCounting();
    }
};

TEST_F(HelpInRunTest, TabInARunHoldsTheRunStillUntilTheCardCloses) {
    auto& g = G();
    // Starts at a value the check does not accept, so a look that never ran cannot pass as a
    // stopped rider.
    float riderSpeed = -1;
    bool paused = false;
    float clockBefore = g.clockSeconds;
    // Tab is already down when the card opens, as it is when the key has just been pressed in a
    // run. That press must not close the card; the one at frame 20 does, hence more than 15 card
    // frames below.
    eng::ScriptKey(kTab, true);
    Press(kTab, 2, 0);
    At(8, [&] {
        riderSpeed = eng::TheWorld().actors.Get(g.riderModel.handle(), "test").speed;
        paused = g.gamePaused;
    });
    Press(kTab, 20, 2);
    RunHowToPlayOverRun();
    // The sounds have to be collected before soundCalls is read.
    CollectSounds();
    EXPECT_EQ(riderSpeed, 0);
    EXPECT_TRUE(paused);
    EXPECT_FALSE(g.gamePaused);
    // The rider moves at its normal speed again, so the stop lasted no longer than the card.
    EXPECT_EQ(eng::TheWorld().actors.Get(g.riderModel.handle(), "test").speed, 1);
    EXPECT_GT(CardFrames(), 15);
    EXPECT_EQ(g.clockSeconds, clockBefore) << "time behind the card does not count";
    EXPECT_THAT(soundCalls, ::testing::Contains("sndWind Stop"));
    EXPECT_THAT(soundCalls, ::testing::Contains("sndWind Play"));
}

TEST_F(HelpInRunTest, TheFirstSecondsOfARunShowTheKeysThatStartIt) {
    auto& g = G();
    g.keyJump = 36;
    std::string shown = CharactersAt(HudFrame(), kHintY, kHintLeft);
    // The key's name runs straight into its word because spaces leave no picture: j and "jump"
    // read as jjump, tab and "help" as tabhelp.
    EXPECT_THAT(shown, StartsWith("jjump"));
    EXPECT_THAT(shown, HasSubstr("tabhelp"));
    // Sets the run's clock forward instead of playing the seconds; by 8.5 the line must be gone.
    g.clockSeconds = 8.5f;
    EXPECT_EQ(CharactersAt(HudFrame(), kHintY, kHintLeft), "");
}

}  // namespace
