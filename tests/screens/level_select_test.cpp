// The level list: rows, icons, scrolling, arrows and the choice.
#include <filesystem>

#include <gmock/gmock.h>

#include "frame/file_listing.h"
#include "frame/game_state.h"
#include "screens_fixture.h"

namespace {

constexpr int kEnter = 28, kUp = 200, kDown = 208;
constexpr int kListFrame = 13;  // the list takes the keys in the first interactive frame

class LevelSelectTest : public ScreensTest {
protected:
    void AddLevels(const std::vector<std::string>& names) {
        for (const std::string& n : names) WriteFile("Levels/" + n, "level");
        MainWindow().File1.SetPath(dataFolder + "Levels");
    }
    std::string Run() {
        auto& g = G();
        g.listSelection = -1;
        g.listTop = -1;
        g.listActive = true;
        RunScreen("SelectLevel", {{38, 235, 1}});
        return g.levelFile;
    }
    // Presses Down n times, each 0.2 s after the last, from `frame`; returns the next free frame.
    int Downs(int n, int frame) {
        for (int i = 0; i < n; ++i, frame += 8) Press(kDown, frame, 1);
        return frame;
    }
    static std::vector<std::string> RowTexts(const std::vector<eng::Draw2D>& draws) {
        std::vector<std::string> rows;
        for (int r = 0; r < 9; ++r) rows.push_back(CharactersAt(draws, 250.0f + 19.0f * static_cast<float>(r), 80, 600));
        return rows;
    }
    static int Icons(const std::vector<eng::Draw2D>& draws) {
        return static_cast<int>(Pictures(draws, "HUDhexagon").size() + Pictures(draws, "HUDhexagon2").size());
    }
};

TEST_F(LevelSelectTest, AnEmptyFolderShowsOnlyTheWayBack) {
    std::vector<eng::Draw2D> shown;
    Press(kDown, kListFrame + 2, 1);
    At(kListFrame + 6, [&] { shown = eng::LastFrame().draws; });
    Press(kEnter, kListFrame + 8, 3);
    EXPECT_EQ(Run(), "");
    EXPECT_EQ(G().listSelection, -1) << "Down had nowhere to go";
    auto rows = RowTexts(shown);
    EXPECT_EQ(rows[0], "**backtomainmenu");
    for (int r = 1; r < 9; ++r) EXPECT_EQ(rows[r], "") << r;
    EXPECT_EQ(Icons(shown), 1);
    EXPECT_TRUE(Shows(shown, "HUDhexagon2"));
    EXPECT_FALSE(Shows(shown, "HUDuparrow"));
    EXPECT_TRUE(Shows(shown, "credits"));
}

TEST_F(LevelSelectTest, FewLevelsLeaveBlankRowsWithoutIcons) {
    AddLevels({"alpine.lvl", "Canyon.LVL", "ridge.lvl"});
    std::vector<eng::Draw2D> shown;
    At(kListFrame + 3, [&] { shown = eng::LastFrame().draws; });
    Press(kEnter, kListFrame + 5, 3);
    Run();
    auto rows = RowTexts(shown);
    EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.begin() + 5),
                ::testing::ElementsAre("**backtomainmenu", "alpine", "canyon", "ridge", ""));
    EXPECT_EQ(Icons(shown), 4);
}

TEST_F(LevelSelectTest, ALevelIsShownWithoutItsEndingAndChosenByItsFullName) {
    AddLevels({"alpine.lvl", "Canyon.LVL"});
    int frame = Downs(2, kListFrame + 2);
    Press(kEnter, frame, 3);
    EXPECT_EQ(Run(), "Canyon.LVL");
    int moves = 0;
    for (const std::string& c : soundCalls) moves += c == "sndMenuMove Play";
    EXPECT_EQ(moves, 2);
}

TEST_F(LevelSelectTest, AnEnterLetGoTooSoonLeavesTheListOpenWithTheLevelStored) {
    AddLevels({"alpine.lvl", "canyon.lvl"});
    std::string storedMeanwhile;
    bool listBack = false;
    Press(kDown, kListFrame + 2, 1);
    Press(kEnter, kListFrame + 10, 1);  // up again before the framework looks
    At(kListFrame + 16, [&] {
        storedMeanwhile = G().levelFile;
        listBack = G().listActive;
    });
    Press(kDown, kListFrame + 20, 1);
    Press(kEnter, kListFrame + 28, 3);
    EXPECT_EQ(Run(), "canyon.lvl");
    EXPECT_EQ(storedMeanwhile, "alpine.lvl");
    EXPECT_TRUE(listBack);
}

TEST_F(LevelSelectTest, MovingPastTheNinthRowScrollsAndShowsTheArrows) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("level" + std::string(1, static_cast<char>('a' + i)) + ".lvl");
    AddLevels(names);
    std::vector<eng::Draw2D> atTop, afterEight, afterNine, atEnd;
    At(kListFrame + 1, [&] { atTop = eng::LastFrame().draws; });
    int frame = Downs(8, kListFrame + 2);
    At(frame, [&] { afterEight = eng::LastFrame().draws; });
    frame = Downs(1, frame + 1);
    At(frame, [&] { afterNine = eng::LastFrame().draws; });
    frame = Downs(6, frame + 1);
    At(frame, [&] { atEnd = eng::LastFrame().draws; });
    Press(kEnter, frame + 2, 3);
    EXPECT_EQ(Run(), "levell.lvl") << "Down stops at the last level";

    auto arrows = [](const std::vector<eng::Draw2D>& d) { return Pictures(d, "HUDuparrow"); };
    ASSERT_EQ(arrows(atTop).size(), 1u);
    EXPECT_FLOAT_EQ(arrows(atTop)[0].y1, 408) << "the down arrow, drawn upside down";
    EXPECT_FLOAT_EQ(arrows(atTop)[0].x1, 494);
    EXPECT_FLOAT_EQ(arrows(atTop)[0].x2, 480);
    EXPECT_EQ(RowTexts(afterEight)[0], "**backtomainmenu") << "row 7 is still the ninth row";
    EXPECT_EQ(RowTexts(afterNine)[0], "levela");
    EXPECT_EQ(RowTexts(afterNine)[8], "leveli");
    ASSERT_EQ(arrows(afterNine).size(), 2u);
    EXPECT_FLOAT_EQ(arrows(afterNine)[1].y1, 260) << "the up arrow";
    ASSERT_EQ(arrows(atEnd).size(), 1u) << "nothing left below";
    EXPECT_EQ(RowTexts(atEnd)[8], "levell");
    EXPECT_EQ(G().listTop, 3);
}

TEST_F(LevelSelectTest, AHeldKeyStepsSoonerEachTime) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("l" + std::to_string(100 + i) + ".lvl");
    AddLevels(names);
    std::vector<int> stepFrames;
    int previous = -1;
    for (int f = kListFrame + 1; f < kListFrame + 200; ++f)
        At(f, [&stepFrames, &previous, f] {
            if (G().listSelection != previous) {
                previous = G().listSelection;
                stepFrames.push_back(f);
            }
        });
    KeyDown(kDown, kListFrame + 1);
    KeyUp(kDown, kListFrame + 150);
    Press(kEnter, kListFrame + 160, 3);
    Run();
    ASSERT_EQ(stepFrames.size(), 30u);
    // The second step waits 0.19 s (six frames), and each later one a little less.
    EXPECT_EQ(stepFrames[1] - stepFrames[0], 6);
    for (size_t i = 2; i < stepFrames.size(); ++i)
        EXPECT_LE(stepFrames[i] - stepFrames[i - 1], stepFrames[i - 1] - stepFrames[i - 2]) << i;
    EXPECT_EQ(stepFrames[29] - stepFrames[28], 1) << "after twenty steps, one every frame";
    EXPECT_EQ(G().listSelection, 29);
}

}  // namespace
