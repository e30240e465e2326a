// The sound screen: the two volumes, the music preview, the folder browser,
// accept and cancel.
#include <algorithm>
#include <filesystem>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/file_listing.h"
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/music_browser.h"
#include "screens/option_screens.h"
#include "screens_fixture.h"

namespace {

using ::testing::Contains;
using ::testing::Not;

constexpr int kEnter = 28, kUp = 200, kDown = 208, kLeft = 203, kRight = 205;

// The root is its own parent and its own label, a trailing slash makes no difference, and joining
// a name to "/" must not double the slash.
TEST(MusicFolders, ParentsLabelsAndSubFoldersOnLinuxPaths) {
    struct Case {
        const char* folder;
        const char* parent;
        const char* label;
    } cases[] = {
        {"/", "/", "/"},
        {"/home", "/", "home"},
        {"/home/me/Music", "/home/me", "Music"},
        {"/home/me/Music/", "/home/me", "Music"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParentFolder(c.folder), c.parent) << c.folder;
        EXPECT_EQ(FolderLabel(c.folder), c.label) << c.folder;
    }
    EXPECT_EQ(SubFolder("/", "home"), "/home");
    EXPECT_EQ(SubFolder("/home", "me"), "/home/me");
}

// Runs the sound screen on a small folder tree with one track at the top and one in each of two
// sub-folders. Tests queue their keys first and then call Run, which returns once the screen has
// closed.
class SoundOptionsTest : public ScreensTest {
protected:
    void SetUp() override {
        ScreensTest::SetUp();
        tunes = dataFolder + "Tunes";
        WriteFile("Tunes/Jazz/a.mp3", "not really music");
        WriteFile("Tunes/Rock & Roll (Live)/b.mp3", "not really music");
        WriteFile("Tunes/track.mp3", "not really music");
        // musicDir is the folder being browsed and musicFiles the one being played. They start out
        // equal and part as soon as the browser walks somewhere without playing it.
        Listings().musicDir.SetPath(tunes);
        Listings().musicFiles.SetPath(tunes);
        auto& g = G();
        // A volume is percent * 40 - 4000, so -1200 is 70 % and the music's -2000 is 50 %.
        g.effectsVolume = -1200;
        g.musicVolume = -2000;
    }
    void Run() {
        PrepareSoundOptions();
        RunMenu();
        CollectSounds();
    }
    int Count(const std::string& call) const {
        return static_cast<int>(std::count(soundCalls.begin(), soundCalls.end(), call));
    }
    // Searches from the newest call backwards, skipping the sound effects in between. The result
    // is empty if the music was not touched.
    std::string LastMusicCall() const {
        for (auto c = soundCalls.rbegin(); c != soundCalls.rend(); ++c)
            if (c->starts_with("music ")) return *c;
        return "";
    }
    std::string tunes;
};

TEST_F(SoundOptionsTest, PercentagesStopAtZeroAndAHundred) {
    auto& g = G();
    g.effectsVolume = -80;  // 98 %
    g.musicVolume = -3920;  // 2 %
    std::vector<eng::Draw2D> shown;
    // Held for ten ticks, well beyond the two steps from 98 % to 100 %, so the value has to stop
    // at the limit. The left key does the same from 2 % down to 0 %.
    KeyDown(kRight, 15);
    KeyUp(kRight, 25);
    Press(kDown, 30, 1);
    KeyDown(kLeft, 40);
    KeyUp(kLeft, 50);
    // Taken after both keys are up and before the selection moves on, so the picture shows both
    // volumes at their limits.
    At(52, [&] { shown = eng::LastFrame().draws; });
    Press(kDown, 55, 1);
    Press(kDown, 62, 1);  // accept
    Press(kEnter, 70, 1);
    Run();
    EXPECT_EQ(g.menuChoice, 4);
    EXPECT_EQ(CharactersAt(shown, 170, 290, 370), "100%");
    EXPECT_EQ(CharactersAt(shown, 220, 290, 370), "000%");
    EXPECT_FLOAT_EQ(g.effectsVolume, 0);
    EXPECT_EQ(g.musicVolume, -4000);
}

TEST_F(SoundOptionsTest, MusicIsPreviewedWhileItsVolumeChangesAndPausedAtZero) {
    auto& g = G();
    g.musicVolume = -3920;  // 2 %
    Press(kDown, 15, 1);
    Press(kRight, 25, 1);  // 3 %
    Press(kLeft, 35, 1);
    Press(kLeft, 45, 1);
    Press(kLeft, 55, 1);  // 0 %
    Press(kLeft, 65, 1);  // stays at 0 %
    Press(kDown, 75, 1);
    Press(kDown, 82, 1);
    Press(kEnter, 90, 1);  // accept
    std::vector<std::string> afterRight, atZero, leftItem;
    // The key goes down at tick 25. The hook collects sounds before it runs events, so the copy
    // made at tick 26 already holds what that press caused. The other two copies rely on the same
    // order.
    At(26, [&] { afterRight = soundCalls; });
    At(56, [&] { atZero = soundCalls; });
    At(80, [&] { leftItem = soundCalls; });
    Run();
    // Only the last two calls count, since moving through the menu has made sounds before them.
    EXPECT_THAT(std::vector<std::string>(afterRight.end() - 2, afterRight.end()),
                ::testing::ElementsAre("music SetVolume", "music Play"));
    EXPECT_THAT(std::vector<std::string>(atZero.end() - 2, atZero.end()),
                ::testing::ElementsAre("music SetVolume", "music Pause"))
        << "0 % pauses the preview";
    EXPECT_EQ(leftItem.back(), "music Pause") << "the preview stops once the music item is left";
    EXPECT_EQ(g.musicVolume, -4000);
    EXPECT_EQ(LastMusicCall(), "music SetVolume") << "accept gives the music its volume";
}

// The one press to the right previews 51 %, which is -1960, and cancel has to bring back -2000.
// The folder was not changed, so the track must go on without being loaded again.
TEST_F(SoundOptionsTest, CancelAfterVolumesOnlyKeepsTheTrackAndUndoesThePreview) {
    auto& g = G();
    Press(kDown, 15, 1);
    Press(kRight, 25, 1);
    Press(kUp, 35, 1);
    Press(kUp, 42, 1);  // 2 -> 1 -> 5, cancel
    Press(kEnter, 50, 1);
    Run();
    EXPECT_EQ(g.menuChoice, 5);
    EXPECT_EQ(g.musicVolume, -2000);
    EXPECT_FLOAT_EQ(g.effectsVolume, -1200);
    EXPECT_EQ(Count("music Load"), 0);
    EXPECT_EQ(LastMusicCall(), "music SetVolume") << "the preview volume is undone";
}

TEST_F(SoundOptionsTest, AcceptAppliesTheEffectsVolumeAtOnce) {
    auto& g = G();
    Press(kLeft, 15, 1);  // 70 % -> 69 %
    Press(kUp, 25, 1);
    Press(kUp, 32, 1);  // 1 -> 5 -> 4, accept
    Press(kEnter, 40, 1);
    Run();
    EXPECT_EQ(g.menuChoice, 4);
    // 69 * 40 - 4000 = -1240, one step of 40 below the starting -1200.
    EXPECT_FLOAT_EQ(g.effectsVolume, 69 * 40 - 4000);
    EXPECT_THAT(soundCalls, Contains("sndWind SetVolume"));
    EXPECT_THAT(soundCalls, Contains("sndJump SetVolume"));
    // Accept passes the volume on to the wind and jump sounds but leaves these two alone.
    EXPECT_THAT(soundCalls, Not(Contains("sndMenuMove SetVolume")));
    EXPECT_THAT(soundCalls, Not(Contains("sndBoard(0) SetVolume")));
}

class BrowserTest : public SoundOptionsTest {
protected:
    // Enter on the folder item (3) at `frame`; the browser then takes the keys.
    int OpenBrowser(int frame) {
        // Counts on item 1 being selected, so that two presses reach item 3. The gaps between the
        // presses give the menu time to take each one separately, and the returned tick lies ten
        // after Enter goes down, when the browser is open. Callers time their own keys from it.
        Press(kDown, frame, 1);
        Press(kDown, frame + 7, 1);
        Press(kEnter, frame + 15, 3);
        return frame + 25;
    }
    static std::vector<std::string> Rows(const std::vector<eng::Draw2D>& draws) {
        std::vector<std::string> rows;
        // Nine rows, 19 apart, from y 300 to 452. CharactersAt compares y exactly, so these must
        // be the very heights the browser draws at. A row without text gives an empty string,
        // which keeps the index equal to the row.
        for (int r = 0; r < 9; ++r) rows.push_back(CharactersAt(draws, 300.0f + 19.0f * static_cast<float>(r), 130, 700));
        return rows;
    }
};

TEST_F(BrowserTest, WalksIntoAFolderAndBackAndPlaysIt) {
    auto& g = G();
    std::vector<eng::Draw2D> closed, open, inside;
    At(14, [&] { closed = eng::LastFrame().draws; });
    int frame = OpenBrowser(15);
    At(frame, [&] { open = eng::LastFrame().draws; });
    // The play row is selection -2 and the way up is -1, so three presses go -2, -1, 0, 1.
    Press(kDown, frame + 2, 1);
    Press(kDown, frame + 10, 1);
    Press(kDown, frame + 18, 1);  // row 1: "Rock & Roll (Live)"
    Press(kEnter, frame + 26, 1);
    At(frame + 34, [&] { inside = eng::LastFrame().draws; });
    // Walking into a folder puts the selection back on the play row, so Enter alone plays it.
    Press(kEnter, frame + 40, 1);  // the play row
    // Playing closes the browser with the folder item still selected, so one press down reaches
    // accept.
    Press(kDown, frame + 50, 1);
    Press(kEnter, frame + 58, 1);  // item 4, accept
    Run();

    EXPECT_EQ(Rows(closed)[0], "play:tunes");
    EXPECT_EQ(Rows(closed)[1], "") << "a closed browser shows one row";
    auto rows = Rows(open);
    EXPECT_EQ(rows[0], "**play:tunes");
    EXPECT_EQ(rows[1], "**viewhigherfolder");
    // The text is read back from picture names: lower case, "+" for "&", square brackets for round
    // ones and nothing for a space.
    EXPECT_EQ(rows[2], "jazz");
    EXPECT_EQ(rows[3], "rock+roll[live]");
    EXPECT_EQ(rows[4], "");
    EXPECT_EQ(Pictures(open, "HUDfolder2").size(), 1u);
    EXPECT_EQ(Pictures(open, "HUDfolder").size(), 3u);
    EXPECT_EQ(Rows(inside)[0], "**play:rock+roll[live]");

    EXPECT_EQ(Listings().musicFiles.Path(), tunes + "/Rock & Roll (Live)");
    EXPECT_EQ(Count("music Load"), 1);
    EXPECT_EQ(g.menuChoice, 4);
}

TEST_F(BrowserTest, TheWheelScrollsTheFoldersAndAClickWalksIntoOne) {
    for (int k = 1; k <= 12; ++k) WriteFile("Tunes/set" + std::to_string(10 + k) + "/c.mp3", "not really music");
    // The path is set again so that the list takes in the twelve new folders. With Jazz and Rock &
    // Roll that makes 14, more than the nine rows can show.
    Listings().musicDir.SetPath(tunes);
    auto& g = G();
    // A value the check below rejects, in case the event that fills it does not run.
    int topAfterWheel = 99;
    std::string clicked;
    int frame = OpenBrowser(15);
    // The list opens with the play row, -2, on top, and each notch moves it by one: -2 + 3 = 1.
    At(frame, [] { eng::ScriptWheel(-3 * 120); });  // three notches toward you
    At(frame + 2, [&] {
        topAfterWheel = g.listTop;
        // The name is noted before the click, because walking into the folder replaces the list.
        clicked = Listings().musicDir.List(g.listTop + 1);  // the second row shown
    });
    At(frame + 4, [] {
        // Rows are 19 high and start at 300, so y 327 lies 8 below the top of the second row.
        eng::ScriptCursor(200, 300 + 19 + 8);
        eng::ScriptButton(1, true);
    });
    At(frame + 6, [] { eng::ScriptButton(1, false); });
    Press(kEnter, frame + 16, 1);  // the play row of the folder walked into
    Press(kDown, frame + 26, 1);
    Press(kEnter, frame + 34, 1);  // item 4, accept
    Run();
    EXPECT_EQ(topAfterWheel, 1);
    ASSERT_FALSE(clicked.empty());
    EXPECT_EQ(Listings().musicFiles.Path(), tunes + "/" + clicked);
    EXPECT_EQ(g.menuChoice, 4);
}

// Going higher from "/" lists "/" again and returns the selection to the play row. This reads the
// real root of the machine, which must have at least one sub-folder and no tracks of its own.
TEST_F(BrowserTest, TheRootStaysTheRootWhenGoingHigher) {
    Listings().musicDir.SetPath("/");
    std::vector<eng::Draw2D> open;
    int frame = OpenBrowser(15);
    Press(kDown, frame + 2, 1);
    Press(kEnter, frame + 10, 1);  // "** view higher folder"
    At(frame + 18, [&] { open = eng::LastFrame().draws; });
    Press(kEnter, frame + 20, 1);  // play the root: it holds no tracks
    Press(kDown, frame + 30, 1);
    Press(kEnter, frame + 38, 1);  // accept
    Run();
    EXPECT_EQ(Rows(open)[0], "**play:/");
    EXPECT_EQ(G().listSelection, -2);
    EXPECT_EQ(Listings().musicDir.Path(), "/");
    EXPECT_GT(Listings().musicDir.ListCount(), 0);
    EXPECT_EQ(Listings().musicFiles.Path(), "/");
    EXPECT_EQ(Count("music Load"), 0);
    EXPECT_EQ(G().menuChoice, 4);
}

TEST_F(BrowserTest, AcceptKeepsThePlayedFolderAndCancelGoesBackToTheFirst) {
    struct Case {
        int downs;  // from the folder item: 1 to accept, 2 to cancel
        std::string folderAfter;
        // Accept leaves the one load made by playing Jazz. Cancel needs a second one to bring back
        // the first folder's music.
        int loads;
    } cases[] = {{1, "/Jazz", 1}, {2, "", 2}};
    for (const Case& c : cases) {
        Listings().musicDir.SetPath(tunes);
        Listings().musicFiles.SetPath(tunes);
        soundCalls.clear();
        // Ticks run on from one case to the next, so the keys are placed relative to the current
        // tick. The first case's events stay queued, but their ticks have passed.
        int frame = OpenBrowser(Tick() + 16);
        Press(kDown, frame + 2, 1);
        Press(kDown, frame + 10, 1);  // row 0: Jazz
        Press(kEnter, frame + 18, 1);
        Press(kEnter, frame + 26, 1);  // its play row
        // Two presses end at frame + 43, so Enter at frame + 51 comes late enough for both cases.
        for (int i = 0; i < c.downs; ++i) Press(kDown, frame + 36 + 7 * i, 1);
        Press(kEnter, frame + 51, 1);
        Run();
        EXPECT_EQ(G().menuChoice, 3 + c.downs);
        EXPECT_EQ(Listings().musicFiles.Path(), tunes + c.folderAfter);
        EXPECT_EQ(Listings().musicDir.Path(), tunes + c.folderAfter);
        EXPECT_EQ(Count("music Load"), c.loads);
        EXPECT_EQ(LastMusicCall(), "music SetVolume");
    }
}

}  // namespace
