// The pause menu over a run: freezing, silencing, the option screens on the
// way, one preferences write, and Resume, Restart and Quit.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gmock/gmock.h>

#include "audio/low_health_cue.h"
#include "engine/world.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens_fixture.h"

namespace fs = std::filesystem;
using ::testing::Contains;
using ::testing::Not;

namespace {

constexpr int kEscape = 1, kEnter = 28, kUp = 200, kDown = 208, kLeft = 203;

// Each test scripts its keys by frame and then calls Pause(), which returns only when the menu has
// closed. Items 1, 2 and 3 are Resume, Restart and Quit; 4 and 6 open the sound and graphics
// options.
class PauseMenuTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        LoadLevelText("slope.lvl", LevelText(""));
        auto& g = G();
        g.inMenu = false;
        g.hudSlide = 0;
        g.menuSlide = 0;
        g.TimeElapsed = 1;
        WriteFile("Music/a.mp3", "not really music");
        Listings().musicFiles.SetPath(dataFolder + "Music");
        Listings().musicDir.SetPath(dataFolder + "Music");
        // With any earlier file gone, finding one later proves that the pause wrote it.
        fs::remove(dataFolder + "preferences.txt");
        StartCounting();
    }
    // Calls made after the pause menu closed.
    std::vector<std::string> CallsAfter(size_t from) const {
        // The index must not exceed soundCalls.size(), or the range would start past the end.
        return std::vector<std::string>(soundCalls.begin() + static_cast<long>(from), soundCalls.end());
    }
    void Pause() {
        RunPauseMenu();
        // Sounds are collected again after the menu returns, because the tests also check the
        // calls that set the run going again.
        CollectSounds();
    }
    // hudSlide after each frame of a pause left through `choice`.
    std::vector<float> HudDuringPause(int choice) {
        std::vector<float> hud;
        for (int f = 1; f < 60; ++f) At(f, [&hud] { hud.push_back(G().hudSlide); });
        int frame = 15;
        // The menu opens on item 1, so choice - 1 Downs reach the wanted item. For Quit that means
        // Down at frames 15 and 22 and Enter at 31.
        for (int i = 1; i < choice; ++i, frame += 7) Press(kDown, frame, 1);
        Press(kEnter, frame + 2, 1);
        Pause();
        return hud;
    }
    bool PreferencesWritten() const { return fs::exists(dataFolder + "preferences.txt"); }
    std::vector<std::string> PreferencesLines() const {
        // Binary mode keeps the CR LF pairs as they are in the file, so the split below really
        // checks for them.
        std::ifstream in(dataFolder + "preferences.txt", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::vector<std::string> lines;
        std::string s = text.str();
        for (size_t at = 0; at < s.size();) {
            size_t end = s.find("\r\n", at);
            if (end == std::string::npos) {
                // A last line without its CR LF is marked, so that it cannot pass for a complete
                // one.
                lines.push_back(s.substr(at) + "<no CR LF>");
                break;
            }
            lines.push_back(s.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};

TEST_F(PauseMenuTest, EscapeDoesNotCloseItAndResumeThawsTheRun) {
    auto& g = G();
    bool stillOpen = false;
    float riderSpeedWhilePaused = -1;
    // Escape is pressed and released well before frame 50, so neither the press, the hold nor the
    // release may close the menu.
    KeyDown(kEscape, 15);
    KeyUp(kEscape, 45);
    At(50, [&] {
        stillOpen = g.gamePaused;
        riderSpeedWhilePaused = eng::TheWorld().actors.Get(g.riderModel.handle(), "test").speed;
    });
    Press(kEnter, 55, 1);
    Pause();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(riderSpeedWhilePaused, 0);
    EXPECT_EQ(g.menuChoice, 1);
    EXPECT_FALSE(g.gamePaused);
    EXPECT_EQ(g.hudSlide, 0);
    EXPECT_EQ(g.menuSlide, 0);
    EXPECT_EQ(eng::TheWorld().actors.Get(g.riderModel.handle(), "test").speed, 1);
    EXPECT_EQ(soundCalls.front(), "sndMenuSelect Play");
    EXPECT_THAT(soundCalls, Contains("sndWind Stop"));
    // Silencing the run must spare the menu's own sounds, which are still needed while it is open.
    EXPECT_THAT(soundCalls, Not(Contains("sndMenuMove Stop")));
    EXPECT_THAT(soundCalls, Contains("music Pause"));
    // The run's sounds come back as the very last calls, in this order: blower, wind, music.
    auto last = std::vector<std::string>(soundCalls.end() - 3, soundCalls.end());
    EXPECT_THAT(last, ::testing::ElementsAre("sndBlower Play", "sndWind Play", "music Play"));
}

TEST_F(PauseMenuTest, TheHudSlidesAwayAndComesBackForResume) {
    std::vector<float> hud = HudDuringPause(1);
    // Index 11 is the twelfth frame, the end of the menu's slide in. On the last frame shown the
    // HUD may still be a little short of its place; only after the menu returns must hudSlide be
    // exactly 0.
    EXPECT_NEAR(hud[11], -60, 0.01);
    EXPECT_GT(hud.back(), -6) << "back with the menu sliding out";
    EXPECT_EQ(G().hudSlide, 0);
}

TEST_F(PauseMenuTest, TheHudStaysAwayAfterQuit) {
    std::vector<float> hud = HudDuringPause(3);
    EXPECT_NEAR(hud[11], -60, 0.01);
    // The last value equals the lowest one, so the HUD made no move back while the menu slid out.
    EXPECT_FLOAT_EQ(hud.back(), *std::min_element(hud.begin(), hud.end()));
}

TEST_F(PauseMenuTest, OptionScreensOnTheWayWriteThePreferencesOnceAtTheEnd) {
    auto& g = G();
    g.bloodEffects = true;
    bool writtenEarly = false;
    // The file is looked for after every frame, so a write by either option screen on its way out
    // would be caught.
    for (int f = 1; f < 400; ++f) At(f, [&] { writtenEarly = writtenEarly || PreferencesWritten(); });
    // Pause: down to Graphics Options (6).
    int frame = 15;
    for (int i = 0; i < 5; ++i, frame += 7) Press(kDown, frame, 1);
    Press(kEnter, frame, 1);
    // Graphics: blood off, then Up twice to accept (1 -> 6 -> 5).
    frame += 30;
    // Enter fell on frame 50. Sliding one screen out and the next in takes 24 frames, so the new
    // screen takes keys from frame 75, and this press at 80 is in time. The later gaps of 30
    // frames after an Enter work the same way.
    Press(kLeft, frame, 1);
    Press(kUp, frame + 8, 1);
    Press(kUp, frame + 15, 1);
    Press(kEnter, frame + 22, 1);
    // Back on the pause screen: Sound Options (4), straight to cancel (Up: 1 -> 5).
    frame += 52;
    // The pause screen opens on item 1 again, not on the item it was left through, so three Downs
    // reach 4.
    for (int i = 0; i < 3; ++i, frame += 7) Press(kDown, frame, 1);
    Press(kEnter, frame, 1);
    frame += 30;
    Press(kUp, frame, 1);
    Press(kEnter, frame + 8, 1);
    // Resume.
    Press(kEnter, frame + 38, 1);
    Pause();
    EXPECT_EQ(g.menuChoice, 1);
    EXPECT_FALSE(writtenEarly);
    EXPECT_FALSE(g.bloodEffects) << "the run goes on with the new settings";
    auto lines = PreferencesLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_THAT(lines[2], ::testing::StartsWith("#FALSE#,"));
    EXPECT_THAT(lines[0], ::testing::EndsWith(",\"" + dataFolder + "Music\""));
}

TEST_F(PauseMenuTest, ResumeWithTheMusicAtZeroLeavesItPaused) {
    auto& g = G();
    // At this volume Resume must skip only the music; the wind still starts again.
    g.musicVolume = -4000;
    Press(kEnter, 15, 1);
    Pause();
    EXPECT_THAT(soundCalls, Not(Contains("music Play")));
    EXPECT_THAT(soundCalls, Contains("sndWind Play"));
}

TEST_F(PauseMenuTest, WithoutMusicFilesResumeLeavesTheMusicAlone) {
    // The music list now points at a folder without music files. No call on the music may follow
    // at all, neither Pause on the way in nor Play on the way out.
    Listings().musicFiles.SetPath(dataFolder + "Levels");
    Press(kEnter, 15, 1);
    Pause();
    for (const std::string& call : soundCalls) EXPECT_FALSE(call.starts_with("music ")) << call;
}

TEST_F(PauseMenuTest, QuitEndsTheRunSilentAndSendsTheGameToTheMenuLevel) {
    auto& g = G();
    g.trickScore = 40;
    size_t opened = 0;
    // Taken just before the first key, this count separates the sounds of opening the menu from
    // those made by quitting.
    At(14, [&] { opened = soundCalls.size(); });
    Press(kDown, 15, 1);
    Press(kDown, 22, 1);
    Press(kEnter, 29, 1);
    Pause();
    EXPECT_EQ(g.menuChoice, 3);
    EXPECT_EQ(g.levelFile, "MainMenu\\MainMenu.lvl");
    EXPECT_EQ(g.trickScore, 0);
    for (const std::string& call : CallsAfter(opened)) {
        EXPECT_NE(call, "sndWind Play");
        EXPECT_NE(call, "sndBlower Play");
        EXPECT_NE(call, "music Play");
    }
    EXPECT_TRUE(PreferencesWritten());
}

// Restart clears the score and the clock like a fresh run but, unlike Quit, keeps the level file
// and starts the wind again.
TEST_F(PauseMenuTest, RestartPutsTheRunBackToItsStartAndGoesOn) {
    auto& g = G();
    g.trickScore = 40;
    g.clockSeconds = 30;
    Press(kDown, 15, 1);
    Press(kEnter, 22, 1);
    Pause();
    EXPECT_EQ(g.menuChoice, 2);
    EXPECT_EQ(g.trickScore, 0);
    EXPECT_EQ(g.clockSeconds, 0);
    EXPECT_EQ(g.levelFile, "slope.lvl");
    EXPECT_THAT(soundCalls, Contains("sndWind Play"));
}

// Thawing gives a living enemy its speed of 30, while a corpse and its head get 0.0001, which is
// as good as still.
TEST_F(PauseMenuTest, ACorpseStaysStillWhenTheRunThaws) {
    auto& g = G();
    g.setCorpse(1) = true;
    g.setCorpse(2) = false;
    Press(kEnter, 15, 1);
    Pause();
    auto speed = [](const Actor& a) { return eng::TheWorld().actors.Get(a.handle(), "test").speed; };
    ASSERT_TRUE(g.enemyActor(1).Exists());
    EXPECT_FLOAT_EQ(speed(g.enemyActor(1)), 0.0001f);
    EXPECT_FLOAT_EQ(speed(g.enemyHead(1)), 0.0001f);
    EXPECT_FLOAT_EQ(speed(g.enemyActor(2)), 30);
}

TEST_F(PauseMenuTest, TheCrosshairFliesInFromTheCornerAndTheCreditsStayAway) {
    auto& g = G();
    g.menuCursorX = 500;
    g.menuCursorY = 500;
    std::vector<eng::Draw2D> first;
    // Frame 13 is the first one with the menu in place, and so the first with the crosshair.
    At(13, [&] { first = eng::LastFrame().draws; });
    Press(kEnter, 15, 1);
    Pause();
    float x = -1;
    // Equal x at both ends picks the crosshair's vertical line. If none is drawn, x stays -1 and
    // the check below fails.
    for (const eng::Draw2D& d : first)
        if (d.kind == eng::Draw2D::Kind::kLine && d.x1 == d.x2 && d.colors[0] == Rgba(0, 1, 0, 0.8f)) x = d.x1;
    // One step of 28 % from 0 gives 10.64. Had the cursor kept its old 500, the step would have
    // ended at 370.64.
    EXPECT_NEAR(x, 38 * 0.28f, 0.01);
    for (const auto& frame : frames) EXPECT_FALSE(Shows(frame, "credits"));
}

TEST_F(PauseMenuTest, OverADeadRiderItOpensOnRestartAndResumeStillReturnsToTheBody) {
    auto& g = G();
    // Enter at once restarts the run.
    g.currentAnim = "Dead";
    g.trickScore = 40;
    Press(kEnter, 15, 1);
    Pause();
    EXPECT_EQ(g.menuChoice, 2);
    EXPECT_EQ(g.trickScore, 0);
    EXPECT_NE(g.currentAnim, "Dead");
    // Up reaches Resume, which goes back to the body as it always did.
    StartCounting();
    g.currentAnim = "Dead";
    g.trickScore = 40;
    // Reaching Resume with a single Up also shows that the menu opened on item 2; from item 1 the
    // Up would have wrapped to the last item.
    Press(kUp, 15, 1);
    Press(kEnter, 22, 1);
    Pause();
    EXPECT_EQ(g.menuChoice, 1);
    EXPECT_EQ(g.currentAnim, "Dead");
    EXPECT_EQ(g.trickScore, 40);
    // A living rider's pause menu opens on Resume.
    StartCounting();
    g.currentAnim = "MainGoing";
    Press(kEnter, 15, 1);
    Pause();
    EXPECT_EQ(g.menuChoice, 1);
}

TEST_F(PauseMenuTest, ThePauseSilencesTheLowHealthHeartbeatWithTheOtherEffects) {
    auto& g = G();
    g.health = 0.1f;
    UpdateLowHealthCue();
    ASSERT_TRUE(g.sndLowHealth.IsPlaying());
    Press(kEnter, 15, 1);
    Pause();
    EXPECT_THAT(soundCalls, Contains("sndLowHealth Stop"));
    // Resuming does not start the heartbeat by itself; the next UpdateLowHealthCue does, since
    // health is still low.
    EXPECT_FALSE(g.sndLowHealth.IsPlaying());
    UpdateLowHealthCue();
    EXPECT_TRUE(g.sndLowHealth.IsPlaying()) << "the run goes on, and so does the warning";
}

}  // namespace
