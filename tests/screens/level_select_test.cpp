// The level list: rows, icons, scrolling, arrows and the choice.
#include <algorithm>
#include <filesystem>
#include <map>

#include <gmock/gmock.h>

#include "designer/seed_course.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "state/program_options.h"
#include "state/user_files.h"
#include "screens/course_info_panel.h"
#include "screens/new_course.h"
#include "screens_fixture.h"
#include "support/data_folders.h"
#include "world/level_overview.h"

namespace {

using ::testing::HasSubstr;

// Keys and snapshots are scheduled by frame number before the screen runs; Run then opens the
// level list, plays the schedule to the end and returns the level file that was chosen. The
// snapshots copy the draws of the last frame, and helpers turn them back into row and panel text
// for the checks that follow. Files must be written and the listing pointed at their folder before
// Run. The later tests add a separate player folder, for levels of the player's own and for
// courses designed from the list.
constexpr int kEnter = 28, kUp = 200, kDown = 208, kRight = 205;
constexpr int kListFrame = 13;  // the list takes the keys in the first interactive frame

class LevelSelectTest : public ScreensTest {
protected:
    // The files are written first and the listing is pointed at the folder afterwards, so that it
    // finds them there.
    void AddLevels(const std::vector<std::string>& names) {
        for (const std::string& n : names) WriteFile("Levels/" + n, "level");
        Listings().levelFiles.SetPath(dataFolder + "Levels");
    }
    // Index -1 is the row that leads back to the main menu, and the levels count from 0. Selection
    // and top both start at -1, so that row is first and selected. Keys have to be scheduled
    // before this call, which returns after the screen has closed.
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
        // Eight frames between presses are more than the six a held key waits before its second
        // step, and the key is up again after one frame, so each press counts as a single step.
        for (int i = 0; i < n; ++i, frame += 8) Press(kDown, frame, 1);
        return frame;
    }
    // Reads the nine visible rows, 19 apart from y 250 to 402. Spaces have no picture, so words
    // run together, and a blank row gives an empty string.
    static std::vector<std::string> RowTexts(const std::vector<eng::Draw2D>& draws) {
        std::vector<std::string> rows;
        for (int r = 0; r < 9; ++r) rows.push_back(CharactersAt(draws, 250.0f + 19.0f * static_cast<float>(r), 80, 600));
        return rows;
    }
    // An icon has one of two pictures, so the total over both is the number of rows that have an
    // icon.
    static int Icons(const std::vector<eng::Draw2D>& draws) {
        return static_cast<int>(Pictures(draws, "HUDhexagon").size() + Pictures(draws, "HUDhexagon2").size());
    }
};

// With no levels the way back is both the first and the last row, so Down leaves the selection at
// -1 and Enter returns without a level.
TEST_F(LevelSelectTest, AnEmptyFolderShowsOnlyTheWayBack) {
    std::vector<eng::Draw2D> shown;
    Press(kDown, kListFrame + 2, 1);
    At(kListFrame + 6, [&] { shown = eng::LastFrame().draws; });
    // Enter is held for three frames because a press of a single frame is gone before the
    // framework looks, which leaves the list open.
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

// Three levels and the way back make four icons, and the fifth row stays blank. Canyon is listed
// between alpine and ridge, so its capital letter doesn't affect the order.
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

// The ending is dropped whatever its case and the row is drawn in small letters, but the choice
// must keep the file's exact spelling to be able to open it.
TEST_F(LevelSelectTest, ALevelIsShownWithoutItsEndingAndChosenByItsFullName) {
    AddLevels({"alpine.lvl", "Canyon.LVL"});
    int frame = Downs(2, kListFrame + 2);
    Press(kEnter, frame, 3);
    EXPECT_EQ(Run(), "Canyon.LVL");
    int moves = 0;
    // A match counts as 1, so the sum is the number of move sounds: one for each Down and none for
    // Enter.
    for (const std::string& c : soundCalls) moves += c == "sndMenuMove Play";
    EXPECT_EQ(moves, 2);
}

TEST_F(LevelSelectTest, AnEnterLetGoTooSoonLeavesTheListOpenWithTheLevelStored) {
    AddLevels({"alpine.lvl", "canyon.lvl"});
    std::string storedMeanwhile;
    bool listBack = false;
    Press(kDown, kListFrame + 2, 1);
    Press(kEnter, kListFrame + 10, 1);  // up again before the framework looks
    // Six frames after the short Enter the list has already stored the level, yet it is active
    // again because the key was up too early.
    At(kListFrame + 16, [&] {
        storedMeanwhile = G().levelFile;
        listBack = G().listActive;
    });
    // The selection survives the reopening, so one more Down leads from alpine to canyon.
    Press(kDown, kListFrame + 20, 1);
    Press(kEnter, kListFrame + 28, 3);
    EXPECT_EQ(Run(), "canyon.lvl");
    EXPECT_EQ(storedMeanwhile, "alpine.lvl");
    EXPECT_TRUE(listBack);
}

// Twelve levels and the way back make 13 rows for nine places. Eight steps reach index 7, still
// the ninth row; the ninth step selects index 8 and moves the top from -1 to 0. At the end the
// rows show indexes 3 to 11.
TEST_F(LevelSelectTest, MovingPastTheNinthRowScrollsAndShowsTheArrows) {
    std::vector<std::string> names;
    for (int i = 0; i < 12; ++i) names.push_back("level" + std::string(1, static_cast<char>('a' + i)) + ".lvl");
    AddLevels(names);
    std::vector<eng::Draw2D> atTop, afterEight, afterNine, atEnd;
    At(kListFrame + 1, [&] { atTop = eng::LastFrame().draws; });
    int frame = Downs(8, kListFrame + 2);
    At(frame, [&] { afterEight = eng::LastFrame().draws; });
    // The next press starts a frame after the snapshot, so the picture is taken before the list
    // moves again.
    frame = Downs(1, frame + 1);
    At(frame, [&] { afterNine = eng::LastFrame().draws; });
    // Fifteen steps are pressed in all although twelve reach the last level, so the remaining
    // three check that the list stops there.
    frame = Downs(6, frame + 1);
    At(frame, [&] { atEnd = eng::LastFrame().draws; });
    Press(kEnter, frame + 2, 3);
    EXPECT_EQ(Run(), "levell.lvl") << "Down stops at the last level";

    // Both arrows use the same picture, so they are told apart by their height and by the order in
    // which they are drawn.
    auto arrows = [](const std::vector<eng::Draw2D>& d) { return Pictures(d, "HUDuparrow"); };
    ASSERT_EQ(arrows(atTop).size(), 1u);
    EXPECT_FLOAT_EQ(arrows(atTop)[0].y1, 408) << "the down arrow, drawn upside down";
    EXPECT_FLOAT_EQ(arrows(atTop)[0].x1, 494);
    // The right edge is smaller than the left one, 480 against 494, which turns the picture round.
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

// Records the frame of each change of the selection while Down stays held, then compares the gaps
// between them. Thirty levels give thirty steps, from -1 to 29.
TEST_F(LevelSelectTest, AHeldKeyStepsSoonerEachTime) {
    std::vector<std::string> names;
    // Numbers from 100 up have the same length, so the names sort in the order of their numbers.
    for (int i = 0; i < 30; ++i) names.push_back("l" + std::to_string(100 + i) + ".lvl");
    AddLevels(names);
    std::vector<int> stepFrames;
    int previous = -1;
    for (int f = kListFrame + 1; f < kListFrame + 200; ++f)
        At(f, [&stepFrames, &previous, f] {
            // The first value of previous equals the starting selection, so the first entry is the
            // first real step. Both variables are captured by reference, because the callbacks run
            // later, inside Run.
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
    // Two gaps are needed for a comparison, hence the start at 2. Equal gaps are allowed, since a
    // wait that shrinks by less than a frame can take the same number of frames.
    for (size_t i = 2; i < stepFrames.size(); ++i)
        EXPECT_LE(stepFrames[i] - stepFrames[i - 1], stepFrames[i - 1] - stepFrames[i - 2]) << i;
    EXPECT_EQ(stepFrames[29] - stepFrames[28], 1) << "after twenty steps, one every frame";
    EXPECT_EQ(G().listSelection, 29);
}

// ---- Beside the list: the course panel, the player's own levels, new courses

// The menu-font words drawn in the course panel, a line for each height, top down.
std::vector<std::string> PanelLines(const std::vector<eng::Draw2D>& draws) {
    // The map is ordered by height, so the lines come out from top to bottom whatever the order of
    // drawing.
    std::map<float, std::vector<std::pair<float, std::string>>> rows;
    for (const eng::Draw2D& d : draws) {
        // Keeps pictures inside the panel whose name is HUD plus at least one more character. The
        // left limit shuts out the list's own rows, which use the same font.
        if (d.kind != eng::Draw2D::Kind::kTexture || d.x1 < kCourseInfoLeft || d.y1 < kCourseInfoTop ||
            d.y1 > kCourseInfoBottom || d.texture.size() < 4 || d.texture.compare(0, 3, "HUD") != 0)
            continue;
        rows[d.y1].push_back({d.x1, d.texture.substr(3)});
    }
    std::vector<std::string> lines;
    for (auto& [y, characters] : rows) {
        // Sorts by x, the first part of the pair, so that the characters read from left to right.
        std::stable_sort(characters.begin(), characters.end());
        std::string line;
        for (const auto& c : characters) line += c.second;
        lines.push_back(line);
    }
    return lines;
}

// Each line ends with a bar, so a check for "ridgerun|" also demands that nothing follows the name
// on its line.
std::string PanelText(const std::vector<eng::Draw2D>& draws) {
    std::string all;
    for (const std::string& line : PanelLines(draws)) all += line + "|";
    return all;
}

// Collects what is drawn as real text, which keeps capitals and spaces. Seeds and error messages
// are checked through this, because the picture font loses both.
std::string ExactTexts(const std::vector<eng::Draw2D>& draws) {
    std::string all;
    for (const eng::Draw2D& d : draws)
        if (d.kind == eng::Draw2D::Kind::kText && d.x1 >= kCourseInfoLeft) all += d.text + " ";
    return all;
}

// Gives the player a folder inside the test's data folder. The option is global, so it is cleared
// and the folder chosen again before the base class tears down; otherwise later tests would still
// point at this one.
class CoursePanelTest : public LevelSelectTest {
protected:
    void SetUp() override {
        LevelSelectTest::SetUp();
        player = dataFolder + "Player/";
        ProgramOptions().userFolder = player;
        ChooseUserFolder();
    }
    void TearDown() override {
        ProgramOptions().userFolder = "";
        ChooseUserFolder();
        LevelSelectTest::TearDown();
    }
    // A level that loads: the file and its two maps, under `root` ("" for the data folder).
    void AddLevel(const std::string& root, const std::string& name, const std::string& body) {
        WriteFile(root + "Levels/" + name + ".lvl", LevelText(body, name));
        WriteHeightMap(root + "Maps/" + name + ".hmi", 3, 3);
        WriteFile(root + "Maps/" + name + "HUD.dds", support::TinyDds());
    }
    std::string player;
};

// The 5 after the heading is the number of fields that follow. The panel turns grade 4 into hard,
// 75 seconds into 1:15 and a length of 25000 into 1.0km.
const char* const kRidge =
    "< COURSE >\n5\nname,\"Ridge Run\"\ndescription,\"Up, over and down again.\"\ngrade,4\nseconds,75\nlength,25000\n";

// One level carries course details and the other has none, so that the fallbacks are checked too:
// the file name as title and a line saying there is no description. The list puts plain before
// ridge, so one Down shows the first and a second Down the other.
TEST_F(CoursePanelTest, TheSelectedCourseIsNamedGradedTimedAndDescribed) {
    AddLevel("", "ridge", kRidge);
    AddLevel("", "plain", "");
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    std::vector<eng::Draw2D> onPlain, onRidge;
    Press(kDown, kListFrame + 2, 1);
    At(kListFrame + 8, [&] { onPlain = eng::LastFrame().draws; });
    Press(kDown, kListFrame + 10, 1);
    At(kListFrame + 16, [&] { onRidge = eng::LastFrame().draws; });
    Press(kEnter, kListFrame + 18, 3);
    EXPECT_EQ(Run(), "ridge.lvl");
    EXPECT_THAT(PanelText(onRidge), HasSubstr("ridgerun|"));
    EXPECT_THAT(PanelText(onRidge), HasSubstr("hard"));
    EXPECT_THAT(PanelText(onRidge), HasSubstr("1:15"));
    EXPECT_THAT(PanelText(onRidge), HasSubstr("1.0km"));
    EXPECT_THAT(PanelText(onRidge), HasSubstr("day"));
    EXPECT_THAT(PanelText(onRidge), HasSubstr("up,overanddownagain."));
    EXPECT_THAT(PanelText(onPlain), HasSubstr("plain|"));
    EXPECT_THAT(PanelText(onPlain), HasSubstr("nodescription"));
    EXPECT_THAT(RowTexts(onRidge)[2], "ridge") << "the list row is the file name, as ever";
}

// Zenith comes before mine in the list, which shows that the two folders are not sorted together.
// Enter on the broken level must keep the list open and give the reason in the panel, so that one
// more Down and Enter can still choose mine.
TEST_F(CoursePanelTest, ThePlayersLevelsFollowTheShippedOnesAndOneThatDoesNotLoadSaysWhy) {
    AddLevel("", "zenith", "");
    AddLevel("Player/", "mine", kRidge);
    WriteFile("Player/Levels/broken.lvl", "slope,1,1,#FALSE#\n0,0,0,0\n< TREES >\n2\n1,2,3,0\n");
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    std::vector<eng::Draw2D> listed, refused;
    At(kListFrame + 1, [&] { listed = eng::LastFrame().draws; });
    int frame = Downs(2, kListFrame + 2);
    Press(kEnter, frame, 3);  // the broken level: the list stays
    At(frame + 8, [&] { refused = eng::LastFrame().draws; });
    frame = Downs(1, frame + 10);
    Press(kEnter, frame, 3);
    EXPECT_EQ(Run(), player + "Levels/mine.lvl") << "a player's level is chosen by its whole path";
    auto rows = RowTexts(listed);
    EXPECT_THAT(std::vector<std::string>(rows.begin(), rows.begin() + 5),
                ::testing::ElementsAre("**backtomainmenu", "zenith", "[!]broken", "mine", ""));
    EXPECT_THAT(PanelText(refused), HasSubstr("thislevelcannotberead:"));
    EXPECT_THAT(ExactTexts(refused), HasSubstr("broken.lvl line 5"));
    EXPECT_THAT(ExactTexts(refused), HasSubstr("ends before < END >"));
}

// Types a seed with a capital in it, raises the grade by one step to 4 and accepts. The expected
// file name comes from calling RecipeFromSeed again, which relies on the same seed and grade
// giving the same recipe.
TEST_F(CoursePanelTest, NewCourseDesignsTheSeedsCourseIntoThePlayersLevelsAndStartsIt) {
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    std::vector<eng::Draw2D> form;
    int frame = kListFrame + 2;
    Press(kNewCourseKey, frame, 2);
    // The frame number moves on inside the call, so the key presses are four frames apart and stay
    // separate.
    for (int key : {30, 48}) Press(key, frame += 4, 1);  // a, b
    KeyDown(42, frame += 4);                              // Shift
    Press(46, frame += 2, 1);                             // C
    KeyUp(42, frame += 2);
    Press(kRight, frame += 4, 1);  // grade 4
    At(frame + 4, [&] { form = eng::LastFrame().draws; });
    Press(kEnter, frame + 6, 3);
    std::string chosen = Run();
    const designer::CourseRecipe recipe = designer::RecipeFromSeed("abC", 4);
    EXPECT_EQ(chosen, player + "Levels/" + recipe.name + ".lvl");
    EXPECT_THAT(ExactTexts(form), HasSubstr("abC"));
    EXPECT_THAT(PanelText(form), HasSubstr("[hard]"));
    // The percent sign stands for the recipe's name. A designed course consists of the level, its
    // height map and two pictures, and each must be a regular file in the player's folder.
    for (const char* file : {"Levels/%.lvl", "Maps/%.hmi", "Maps/%HUD.dds", "Maps/%Preview.dds"}) {
        std::string path = file;
        path.replace(path.find('%'), 1, recipe.name);
        EXPECT_TRUE(std::filesystem::is_regular_file(player + path)) << path;
    }
    // Reads the finished level back from disk, to prove that it loads and that seed and grade were
    // stored with it, capital included.
    LevelOverview made = ReadLevelOverview(chosen, true);
    EXPECT_EQ(made.problem, "");
    EXPECT_EQ(made.course.seed, "abC");
    EXPECT_EQ(made.course.grade, 4);
}

TEST_F(CoursePanelTest, EscapeLeavesTheNewCourseFormWithoutMakingOne) {
    AddLevel("", "ridge", kRidge);
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    int frame = kListFrame + 2;
    Press(kNewCourseKey, frame, 2);
    Press(30, frame += 4, 1);
    Press(1, frame += 4, 2);  // Escape
    // Starts as true, so the check below fails if the snapshot never runs.
    bool formOpenAfter = true;
    At(frame + 6, [&] { formOpenAfter = NewCourseFormOpen(); });
    // After Escape the keys belong to the list again: one Down reaches ridge, which Enter then
    // chooses.
    Press(kDown, frame + 8, 1);
    Press(kEnter, frame + 16, 3);
    EXPECT_EQ(Run(), "ridge.lvl");
    EXPECT_FALSE(formOpenAfter);
    EXPECT_FALSE(std::filesystem::exists(player + "Levels")) << "nothing written";
}

}  // namespace

namespace {

// The click on the word grade follows the click on gentle, so finding gentle still marked proves
// both that the first click worked and that the second changed nothing.
TEST_F(CoursePanelTest, AClickOnAGradeInTheNewCourseFormPicksIt) {
    Listings().levelFiles.SetPath(dataFolder + "Levels");
    std::vector<eng::Draw2D> form;
    int frame = kListFrame + 2;
    Press(kNewCourseKey, frame, 2);
    // The position is captured by value because the callbacks run later, after the lambda's
    // arguments are gone. The button stays down for two frames.
    auto click = [this](float x, float y, int at) {
        At(at, [x, y] {
            eng::ScriptCursor(x, y);
            eng::ScriptButton(1, true);
        });
        At(at + 2, [] { eng::ScriptButton(1, false); });
    };
    click(650, 243, frame += 6);  // "gentle", the first grade
    click(600, 243, frame += 6);  // the word "grade" itself picks nothing
    At(frame + 6, [&] { form = eng::LastFrame().draws; });
    // Escape closes the form without designing. The selection is still on the way back, so the
    // Enter after it leaves the screen without a level.
    Press(1, frame + 8, 2);  // Escape
    Press(kEnter, frame + 16, 3);
    EXPECT_EQ(Run(), "");
    EXPECT_THAT(PanelText(form), HasSubstr("[gentle]"));
    EXPECT_FALSE(std::filesystem::exists(player + "Levels")) << "a click designs nothing";
}

}  // namespace
