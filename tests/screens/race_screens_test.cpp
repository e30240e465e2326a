// The race's screens: the results over a finished run, what each of its
// items leads to, and the selected course's records beside the level list.
#include <gmock/gmock.h>

#include "enemies/difficulty.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "race/records.h"
#include "race/results.h"
#include "screens/results_screen.h"
#include "screens_fixture.h"
#include "support/data_folders.h"
#include "world/menu_level.h"

namespace {

// Drives the results screen and the level list with key, pointer and mouse events scheduled by
// frame number, then checks the text drawn, the game state left behind and the files in the data
// folder. A test first sets up the run, the records or the replays, then queues presses and
// captures, and only then runs the screen, which plays them out. The level list tests copy the
// frame's draws in scheduled callbacks, while the results tests read frames kept by the fixture.
// Records are also held in memory, so a test that writes records.txt itself must call
// ReloadRecords before the screen opens.
constexpr int kEnter = 28, kEscape = 1, kDown = 208;
// RunMenu slides in over 12 frames; the items take the keys from the 13th.
constexpr int kInteractive = 13;

// Supplies three courses in a known order, bluebird, nightshift, whiteout, so nightshift has both
// a course before it and one after it.
class RaceScreensTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        // The content matters as well as the names: the replay tests compute their level check
        // from this same string, "level".
        for (const char* name : {"bluebird.lvl", "nightshift.lvl", "whiteout.lvl"}) WriteFile(std::string("Levels/") + name, "level");
        Listings().levelFiles.SetPath(dataFolder + "Levels");
        ReloadRecords();
    }
    void TearDown() override {
        ScreensTest::TearDown();
        // Reloading after the base teardown keeps the records this test set from staying in memory
        // for the next one.
        ReloadRecords();
    }
    // A run of nightshift that crossed the line in 64.21 s and has coasted on.
    void FinishRun() {
        // The difficulty is left as it stands, so a test of a hard run has to set it separately.
        auto& g = G();
        g.inMenu = false;
        g.levelFile = "nightshift.lvl";
        g.raceFinished = true;
        g.finishTime = 64.21f;
        g.finishHealth = 0.5f;
        g.trickScore = 12;
        g.killScore = 3;
        g.menuChoice = 0;
    }
    // Chooses item `item` of the results, Escape held for a while first.
    void Choose(int item) {
        // Escape goes down at frame 14 for ten frames, so every run through here also shows that
        // Escape does not close the results. The first Down or Enter comes only after it is up
        // again.
        Press(kEscape, kInteractive + 1, 10);
        int frame = kInteractive + 14;
        // Items count from 1 and the first starts selected, so item n takes n - 1 presses of Down.
        // Item 3, for example, has Down at frames 27 and 33 and Enter at 43; item 1 has only
        // Enter, at 31.
        for (int k = 1; k < item; ++k, frame += 6) Press(kDown, frame, 1);
        Press(kEnter, frame + 4, 3);
        RunResults();
    }
    // Valid only after Choose has run the screen, since at() throws if frame 15 was never drawn.
    // By then the slide is over, so rows stand at their final positions.
    std::vector<eng::Draw2D> InteractiveFrame() const { return frames.at(kInteractive + 2); }
};

TEST_F(RaceScreensTest, TheResultsShowTheRunsFiguresAndTheRecordsItSet) {
    FinishRun();
    Choose(kResultsRetry);
    auto shown = InteractiveFrame();
    // Rows from y 235, 24 apart: label, value, the standing record, the mark.
    EXPECT_EQ(CharactersAt(shown, 195, 40, 1000), "nightshift-normal");
    EXPECT_EQ(CharactersAt(shown, 235, 40, 330), "time01:04.21");
    // The best time equals the run's own because the run has already been entered in the records
    // when the screen is drawn.
    EXPECT_EQ(CharactersAt(shown, 235, 330, 1000), "best01:04.21newrecord");
    EXPECT_EQ(CharactersAt(shown, 259, 40, 330), "trickpoints000120");
    EXPECT_EQ(CharactersAt(shown, 283, 40, 330), "killpoints000030");
    EXPECT_EQ(CharactersAt(shown, 307, 40, 330), "healthleft50%");
    // This row is seven steps below the first: 235 + 7 * 24 = 403. The trick and kill scores of 12
    // and 3 count tenfold, as in their own rows.
    EXPECT_EQ(CharactersAt(shown, 403, 40, 330), "total010494");  // 120 + 30 + 9344 + 1000
    EXPECT_EQ(CharactersAt(shown, 472, 40, 600), "nextcourse:whiteout");
    EXPECT_TRUE(Shows(shown, "HUDliloval"));
    EXPECT_TRUE(Shows(shown, "opt1")) << "the menus' backdrop";
    EXPECT_EQ(G().resultTotal, 10494);
    // The text ends at the space after the time because the date that follows depends on the day
    // the test runs.
    EXPECT_THAT(support::ReadFile(dataFolder + "records.txt"), ::testing::HasSubstr("\"nightshift.lvl\" normal time 64.21 "));
}

TEST_F(RaceScreensTest, AHardRunIsShownAndKeptAsHardBesideTheNormalRecords) {
    support::WriteFile(dataFolder + "records.txt", "\"nightshift.lvl\" normal time 50 2026-12-18\n");
    ReloadRecords();
    auto& g = G();
    g.difficulty = kHard;
    FinishRun();
    Choose(kResultsRetry);
    auto shown = InteractiveFrame();
    EXPECT_EQ(CharactersAt(shown, 195, 40, 1000), "nightshift-hard");
    // The normal record of 50 s stands apart: the hard run's 64.21 is the hard record.
    EXPECT_EQ(CharactersAt(shown, 235, 330, 1000), "best01:04.21newrecord");
    std::string file = support::ReadFile(dataFolder + "records.txt");
    EXPECT_THAT(file, ::testing::HasSubstr("\"nightshift.lvl\" hard time 64.21 "));
    // The untouched normal record must survive the rewrite. It went in as 50 and comes back as
    // 50.00, since the file is written with two decimals.
    EXPECT_THAT(file, ::testing::HasSubstr("\"nightshift.lvl\" normal time 50.00 2026-12-18"));
    // The level list's panel shows the records of the difficulty set.
    StartCounting();
    // Selection -1 is the row for the way back and 0 the first course, so the two Downs below go
    // from -1 to 0 to 1, nightshift.
    g.listSelection = -1, g.listTop = -1, g.listActive = true;
    std::vector<eng::Draw2D> hard, normal;
    Press(kDown, kInteractive + 3, 1);
    Press(kDown, kInteractive + 11, 1);
    At(kInteractive + 16, [&] { hard = eng::LastFrame().draws; });
    // Changed while the list is open, with two frames before the next capture, to show that the
    // panel follows the difficulty without the screen being reopened.
    At(kInteractive + 17, [&] { g.difficulty = kNormal; });
    At(kInteractive + 19, [&] { normal = eng::LastFrame().draws; });
    // Moves the selection to the way back, so that the Enter below leaves the list instead of
    // starting a course.
    At(kInteractive + 20, [&] { g.listSelection = -1; });
    Press(kEnter, kInteractive + 24, 3);
    RunScreen("SelectLevel", {{38, 235, 1}});
    EXPECT_EQ(CharactersAt(hard, 392, 580, 1000), "records-hard");
    EXPECT_THAT(CharactersAt(hard, 413, 580, 1000), ::testing::StartsWith("time01:04.21"));
    EXPECT_EQ(CharactersAt(normal, 392, 580, 1000), "records-normal");
    EXPECT_THAT(CharactersAt(normal, 413, 580, 1000), ::testing::StartsWith("time00:50.00"));
    g.difficulty = kNormal;
}

TEST_F(RaceScreensTest, EscapeDoesNotSkipTheResultsAndRetryStartsTheCourseAgain) {
    FinishRun();
    Choose(kResultsRetry);
    auto& g = G();
    // Escape is down from frame 14 to 24 and Enter comes at 31 at the earliest. A screen closed by
    // Escape would have ended before frame 27.
    EXPECT_GT(Tick(), kInteractive + 14) << "Escape held for ten frames left the results open";
    EXPECT_EQ(g.menuChoice, 0) << "the run goes on";
    EXPECT_EQ(g.levelFile, "nightshift.lvl");
    EXPECT_FALSE(g.raceFinished);
    EXPECT_FALSE(g.resultsShown);
    EXPECT_FLOAT_EQ(g.riderZ, g.startZ);
    EXPECT_FLOAT_EQ(g.clockSeconds, 0);
}

TEST_F(RaceScreensTest, NextCourseEndsTheRunForTheCourseAfterIt) {
    FinishRun();
    Choose(kResultsNextCourse);
    // Both this item and the main menu end the run with choice 3; only levelFile tells where the
    // program goes next.
    EXPECT_EQ(G().menuChoice, 3);
    EXPECT_EQ(G().levelFile, "whiteout.lvl");
}

TEST_F(RaceScreensTest, MainMenuEndsTheRunForTheMenu) {
    FinishRun();
    Choose(kResultsMainMenu);
    EXPECT_EQ(G().menuChoice, 3);
    EXPECT_TRUE(IsMenuLevel(G().levelFile));
}

TEST_F(RaceScreensTest, TheLevelListShowsTheSelectedCoursesRecords) {
    // The faster hard time is there to be ignored: at normal difficulty the panel must still show
    // 64.21.
    support::WriteFile(dataFolder + "records.txt",
                       "\"nightshift.lvl\" normal time 64.21 2026-12-19\n\"nightshift.lvl\" normal kills 450 2026-12-18\n"
                       "\"nightshift.lvl\" hard time 50 2026-12-18\n");
    ReloadRecords();
    auto& g = G();
    g.listSelection = -1, g.listTop = -1, g.listActive = true;
    std::vector<eng::Draw2D> back, night, white;
    const int list = kInteractive;
    // Taken before any Down, while the way back is still selected.
    At(list + 2, [&] { back = eng::LastFrame().draws; });
    Press(kDown, list + 3, 1);
    Press(kDown, list + 11, 1);
    At(list + 16, [&] { night = eng::LastFrame().draws; });
    Press(kDown, list + 19, 1);
    At(list + 24, [&] { white = eng::LastFrame().draws; });
    Press(kEnter, list + 28, 3);
    RunScreen("SelectLevel", {{38, 235, 1}});
    EXPECT_EQ(g.levelFile, "whiteout.lvl");
    EXPECT_EQ(CharactersAt(back, 392, 580, 1000), "") << "no panel for the way back";
    EXPECT_EQ(CharactersAt(night, 392, 580, 1000), "records-normal");
    EXPECT_EQ(CharactersAt(night, 413, 580, 1000), "time01:04.212026-12-19");
    // The file has no total for this course, so a dash stands in its row. Panel rows are 21 apart:
    // 413, 434, 455, 476.
    EXPECT_EQ(CharactersAt(night, 434, 580, 1000), "total-");
    EXPECT_EQ(CharactersAt(night, 476, 580, 1000), "kills0004502026-12-18");
    EXPECT_EQ(CharactersAt(white, 413, 580, 1000), "nofinishedrunyet");
    // The list itself is drawn as before.
    EXPECT_EQ(CharactersAt(night, 250 + 19 * 2, 80, 560), "nightshift");
}

}  // namespace

#include "state/replay_file.h"
#include "race/run_replay.h"
#include "screens/replays_list.h"

namespace {

class ReplaysListTest : public RaceScreensTest {
protected:
    void TearDown() override {
        // Replay state lives outside the fixture, and a test may end with a replay set to play, so
        // it is dropped before the base teardown.
        ForgetReplays();
        RaceScreensTest::TearDown();
    }
    // A replay of nightshift kept as it would be, its level as the data folder has it.
    void KeepReplay(const std::string& name, bool finished, double time, uint64_t check) {
        // A single 33.3 ms step and one animation are enough, since these tests only list and
        // choose replays and never ride them.
        ReplayFile r;
        r.level = "nightshift.lvl";
        r.levelCheck = check;
        // Every kept replay has this same date, so the order the list shows cannot come from it;
        // the times in the file names do differ.
        r.date = "2026-12-19 14:03:22";
        r.finished = finished;
        r.time = time;
        ReplayHook first;
        first.newAdvance = true;
        first.advanceMs = 33.3;
        r.hooks = {first};
        r.animations = {"MainGoing"};
        WriteFile("Replays/" + name, ReplayText(r));
    }
};

TEST_F(ReplaysListTest, RShowsTheKeptReplaysAndEnterWatchesOneThatCanBePlayed) {
    const uint64_t check = LevelCheck("level");
    KeepReplay("recent-20261219-140000-01.replay", true, 64.21, check);
    // One off the real check is enough for the replay to be listed but refused.
    KeepReplay("recent-20261219-150000-01.replay", false, 0, check + 1);  // its level has changed since
    KeepReplay("best-nightshift-normal.replay", true, 60.5, check);
    auto& g = G();
    g.listSelection = -1, g.listTop = -1, g.listActive = true;
    const int list = kInteractive;
    std::vector<eng::Draw2D> shown, refused;
    // Keys 8 frames apart: the menus take one every 0.2 s.
    Press(kReplaysKey, list + 2, 2);
    At(list + 6, [&] { shown = eng::LastFrame().draws; });
    Press(kDown, list + 10, 1);         // the newest: its level has changed
    // This Enter must leave the list open, or the Down and Enter that follow would have nothing to
    // act on.
    Press(kEnter, list + 18, 2);
    At(list + 22, [&] { refused = eng::LastFrame().draws; });
    Press(kDown, list + 26, 1);         // the one before it
    Press(kEnter, list + 34, 3);
    RunScreen("SelectLevel", {{38, 235, 1}});
    EXPECT_EQ(CharactersAt(shown, 250, 80, 560), "**backtothecourses");
    EXPECT_EQ(CharactersAt(shown, 269, 80, 365), "nightshiftquit");
    EXPECT_EQ(CharactersAt(shown, 288, 80, 365), "nightshift01:04.21");
    EXPECT_EQ(CharactersAt(shown, 290, 365, 560), "12-1914:03");
    EXPECT_EQ(CharactersAt(shown, 307, 80, 365), "bestnightshift01:00.50") << "the best runs after the others";
    // The message wraps over two lines, at y 506 and 520, which are joined here before comparing.
    EXPECT_EQ(CharactersAt(refused, 506, 0, 1024) + CharactersAt(refused, 520, 0, 1024),
              "cannotbeplayed:line3:thelevelnightshift.lvlhaschangedsincetherunwasrecorded");  // the font has no quotes
    // The second Enter chose one: the level select closed on its course, to watch it.
    EXPECT_EQ(g.levelFile, "nightshift.lvl");
    EXPECT_TRUE(ReplayPlaying());
}

TEST_F(ReplaysListTest, ThePointerPicksAReplayAndAClickWatchesIt) {
    const uint64_t check = LevelCheck("level");
    KeepReplay("recent-20261219-150000-01.replay", false, 0, check);
    KeepReplay("recent-20261219-140000-01.replay", true, 64.21, check);
    auto& g = G();
    g.listSelection = -1, g.listTop = -1, g.listActive = true;
    const int list = kInteractive;
    // Starts at a value no row has, so a capture that never ran cannot pass for row 0.
    int pointed = -9;
    Press(kReplaysKey, list + 2, 2);
    // Rows are 19 high from y 250, so 275 falls in the one from 269 to 288, index 0, and 294 in
    // the next, index 1.
    At(list + 8, [] { eng::ScriptCursor(150, 275); });  // the second row shown: the newest replay
    At(list + 10, [&] { pointed = g.listSelection; });
    At(list + 12, [] {
        eng::ScriptCursor(150, 294);  // the third: the one before it
        eng::ScriptButton(1, true);
    });
    At(list + 15, [] { eng::ScriptButton(1, false); });
    RunScreen("SelectLevel", {{38, 235, 1}});
    // Pointing alone moves the selection; no button has been pressed by this frame.
    EXPECT_EQ(pointed, 0);
    EXPECT_EQ(g.listSelection, 1);
    EXPECT_EQ(g.levelFile, "nightshift.lvl");
    EXPECT_TRUE(ReplayPlaying());
}

TEST_F(ReplaysListTest, RAgainGoesBackToTheCoursesAsTheyWere) {
    auto& g = G();
    g.listSelection = -1, g.listTop = -1, g.listActive = true;
    const int list = kInteractive;
    std::vector<eng::Draw2D> empty, back;
    Press(kDown, list + 2, 1);  // bluebird
    Press(kReplaysKey, list + 10, 2);
    At(list + 14, [&] { empty = eng::LastFrame().draws; });
    Press(kReplaysKey, list + 20, 2);
    At(list + 24, [&] { back = eng::LastFrame().draws; });
    // No Down comes after the return to the courses, so Enter can start bluebird only if the
    // earlier selection was restored.
    Press(kEnter, list + 32, 3);
    RunScreen("SelectLevel", {{38, 235, 1}});
    EXPECT_EQ(CharactersAt(empty, 289, 80, 600), "noreplayskeptyet:finisharun");
    EXPECT_EQ(CharactersAt(back, 250 + 19, 80, 560), "bluebird");
    EXPECT_EQ(g.levelFile, "bluebird.lvl") << "the course selected before stayed selected";
    EXPECT_FALSE(ReplayPlaying());
}

}  // namespace
