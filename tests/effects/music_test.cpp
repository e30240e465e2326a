// Music from the player's folder: the empty folder, the next-song control,
// the end of a track and the silent 0 %.
#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "effects_fixture.h"
#include "audio/song_name.h"
#include "state/file_listing.h"
#include "frame/frame_steps.h"
#include "state/numbers.h"
#include "audio/audio.h"
#include "sound_files.h"

namespace {

constexpr int kTrackFrames = 40;  // about 1.04 s

// Each test lays files in a music folder, hands it to the listing and moves the clock by hand,
// then reads the player's state or the calls recorded for the object "music".
class MusicTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        folder = dataFolder + "Music";
        std::filesystem::create_directories(folder);
        G().musicVolume = -1000;
        SetClock(5000);
    }
    void TearDown() override {
        // The listing is not a member of the fixture, so a path left in it could reach the next
        // test in the same process.
        Listings().musicFiles.SetPath("");
        EffectsTest::TearDown();
    }
    void WriteTracks(int n) {
        for (int i = 0; i < n; ++i) WriteSilentMp3(folder + "/track" + std::to_string(i) + ".mp3", kTrackFrames);
        // The path is set after the files are written, and set again wherever a test changes the
        // folder, so that the list matches the files.
        Listings().musicFiles.SetPath(folder);
    }
    static int Count(const std::vector<eng::SoundCall>& calls, const std::string& operation) {
        return static_cast<int>(Calls(calls, "music", operation).size());
    }
    // Frames at 30 a second, the next-song control held or not.
    std::vector<eng::SoundCall> RunFrames(int frames, bool nextSong, double start) {
        eng::TakeSoundCalls();
        for (int f = 0; f < frames; ++f) {
            // Frame 0 falls on the start itself, and 60 frames end at start + 59/30, about 1.97 s
            // later.
            SetClock(start + f / 30.0);
            G().nextSongHeld = nextSong;
            UpdateMusic();
        }
        return eng::TakeSoundCalls();
    }
    std::string folder;
};

TEST_F(MusicTest, AnEmptyFolderKeepsTheGameSilentAndTheNextSongControlDoesNothing) {
    Listings().musicFiles.SetPath(folder);
    // RunFrames calls UpdateMusic without asking this condition, so the counts below show that
    // UpdateMusic itself stays quiet too.
    EXPECT_FALSE(DefaultFrameStep(kStepUpdateMusic).when()) << "the frame loop skips the music";
    auto calls = RunFrames(30, true, 5000);
    EXPECT_EQ(Count(calls, "Load"), 0);
    EXPECT_EQ(Count(calls, "Play"), 0);
    EXPECT_EQ(Count(calls, "Stop"), 0);
    // The player replaced anew stays usable for the pauses of the menus.
    G().music.Pause();
    EXPECT_EQ(G().music.GetState(), MusicPlayer::kStopped);
}

TEST_F(MusicTest, AFolderEmptiedOfMusicLeavesNoOldTrackInThePlayer) {
    WriteTracks(1);
    LoadRandomTrack();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Listings().musicFiles.SetPath(folder);
    // This load finds an empty list and must also drop the track loaded before, or Play would
    // start it.
    LoadRandomTrack();
    G().music.Play();
    EXPECT_EQ(G().music.GetState(), MusicPlayer::kStopped);
}

TEST_F(MusicTest, HoldingNextSongForTwoSecondsChangesTheTrackAboutFourTimes) {
    WriteTracks(3);
    // Puts the last change 5000 s back, so the first frame may change the track at once.
    G().musicChangeTime = 0;
    auto calls = RunFrames(60, true, 5000);
    // One change comes in the first frame, then one about every half second: near 5000, 5000.5,
    // 5001 and 5001.5. The last frame is at 5001.97, too early for a fifth.
    EXPECT_EQ(Count(calls, "Load"), 4);
    EXPECT_EQ(Count(calls, "Play"), 4);
    EXPECT_GT(G().musicChangeTime, 5001.5f);
    EXPECT_EQ(G().music.GetState(), MusicPlayer::kPlaying);
    // Released, the track plays on.
    calls = RunFrames(10, false, 5002.1);
    // These frames end at 5002.4, before a track of 1.04 s begun after 5001.5 can end.
    EXPECT_EQ(Count(calls, "Load"), 0);
}

TEST_F(MusicTest, AnEndedTrackIsFollowedByAnotherAtTheMusicVolume) {
    WriteTracks(2);
    LoadRandomTrack();
    G().music.Play();
    auto calls = RunFrames(20, false, 5000);  // well inside the track
    EXPECT_EQ(Count(calls, "Load"), 0);
    calls = RunFrames(1, false, 5000 + SilentMp3Seconds(kTrackFrames) + 0.1);
    EXPECT_EQ(Count(calls, "Load"), 1);
    ASSERT_EQ(Calls(calls, "music", "SetVolume").size(), 1u);
    EXPECT_EQ(LastArgs(calls, "music", "SetVolume"), (std::vector<double>{-1000}));
    // Play comes last, so the volume is already set when the track starts.
    EXPECT_EQ(calls.back().operation, "Play");
    EXPECT_EQ(G().music.GetState(), MusicPlayer::kPlaying);
    EXPECT_FLOAT_EQ(G().musicChangeTime, TimeOfDay());
}

TEST_F(MusicTest, AtZeroPercentNoTrackIsEverStarted) {
    WriteTracks(2);
    G().musicVolume = -4000;
    G().musicChangeTime = 0;
    auto calls = RunFrames(60, true, 5000);
    EXPECT_GE(Count(calls, "Load"), 4) << "tracks are still changed";
    EXPECT_EQ(Count(calls, "Play"), 0);
    // The 200 frames last over 6 s, longer than a track, so a track taken for ended would show up
    // as a Load.
    calls = RunFrames(200, false, 5003);
    EXPECT_EQ(Count(calls, "Play"), 0);
    EXPECT_EQ(Count(calls, "Load"), 0) << "an unstarted track never ends";
}

TEST_F(MusicTest, ATrackIsChosenAtRandomFromTheWholeList) {
    WriteTracks(3);
    std::set<std::string> seen;
    // If the three files are equally likely, 60 draws miss one of them about once in 12 billion
    // runs.
    for (int i = 0; i < 60; ++i) {
        eng::TakeSoundCalls();
        LoadRandomTrack();
        auto loads = Calls(eng::TakeSoundCalls(), "music", "Load");
        ASSERT_EQ(loads.size(), 1u);
        seen.insert(std::filesystem::path(loads[0].text).filename().string());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"track0.mp3", "track1.mp3", "track2.mp3"}));
}

TEST_F(MusicTest, ABrokenFileIsSkippedForTheNextOneInTheFolderHalfASecondLater) {
    std::ofstream(folder + "/a-broken.mp3") << "not music";
    WriteSilentMp3(folder + "/b-good.mp3", kTrackFrames);
    Listings().musicFiles.SetPath(folder);
    auto& g = G();
    // The pick is random, so it is repeated until the broken file comes up. The loop stops at the
    // first failure, which keeps the count at 1.
    for (int tries = 0; tries < 50 && g.musicFailedLoads == 0; ++tries) LoadRandomTrack();
    ASSERT_EQ(g.musicFailedLoads, 1);
    g.musicChangeTime = TimeOfDay();
    // These ten frames end at 5000.4, within half a second of the change time; the next ten begin
    // at 5000.6, past it.
    auto calls = RunFrames(10, false, 5000.1);
    EXPECT_EQ(Count(calls, "Load"), 0) << "not before half a second";
    calls = RunFrames(10, false, 5000.6);
    ASSERT_EQ(Count(calls, "Load"), 1);
    EXPECT_NE(Calls(calls, "music", "Load")[0].text.find("b-good.mp3"), std::string::npos);
    EXPECT_EQ(g.music.GetState(), MusicPlayer::kPlaying);
    EXPECT_EQ(g.musicFailedLoads, 0);
}

TEST_F(MusicTest, AFolderOfBrokenFilesIsTriedOnceThroughThenLeftSilent) {
    std::ofstream(folder + "/a.mp3") << "not music";
    std::ofstream(folder + "/b.mp3") << "nor this";
    Listings().musicFiles.SetPath(folder);
    auto& g = G();
    LoadRandomTrack();
    g.musicChangeTime = TimeOfDay();
    auto calls = RunFrames(90, false, 5000);
    EXPECT_EQ(Count(calls, "Load"), 1) << "the other file, once";
    EXPECT_EQ(Count(calls, "Play"), 1);
    // Two failures for two files end the search, though the 3 s had room for more tries.
    EXPECT_EQ(g.musicFailedLoads, 2);
    // Ten frames last a third of a second, so there is room for one change alone.
    calls = RunFrames(10, true, 5004);
    EXPECT_EQ(Count(calls, "Load"), 1) << "the next-song control tries again";
}

TEST_F(MusicTest, ATracksNameComesFromItsTagsElseFromItsFile) {
    struct Case {
        TrackTags tags;
        const char* name;
    };
    // The tags stand in the order title and artist of ID3v2, then title and artist of ID3v1.
    const Case cases[] = {
        {{"Powder Run", "Quillmarsh", "", ""}, "Quillmarsh - Powder Run"},
        {{"Night Rail", "", "", ""}, "Night Rail"},
        // Only an ID3v1 tag, in Latin-1, padded: "Café" with an acute e.
        {{"", "", "Caf\xe9", "Les Pistes"}, "Les Pistes - Caf\u00e9"},
        // The ID3v2 tag wins; control characters are no text.
        {{"Two\tWords", "Band", "Old Title", "Old Band"}, "Band - Two Words"},
        {{"", "", "", ""}, "untagged track"},
    };
    for (const Case& c : cases) {
        // A single file in the folder leaves the random choice no other.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        WriteTaggedSilentMp3(folder + "/untagged track.mp3", kTrackFrames, c.tags);
        Listings().musicFiles.SetPath(folder);
        LoadRandomTrack();
        EXPECT_EQ(SongName(), c.name);
    }
}

TEST_F(MusicTest, EverySongThatStartsIsNamedOnTheScreenAndNoneThatDoesNot) {
    auto& g = G();
    WriteTaggedSilentMp3(folder + "/a.mp3", kTrackFrames, {"First", "Quillmarsh", "", ""});
    Listings().musicFiles.SetPath(folder);
    LoadRandomTrack();
    // The run starts with the music.
    g.songNoticeText.clear();
    // The notice was cleared first, so its text can come from this call alone.
    BeginRunLoop();
    EXPECT_EQ(g.songNoticeText, "Quillmarsh - First");
    EXPECT_FLOAT_EQ(g.songNoticeTime, TimeOfDay());
    // The next-song control starts another.
    g.songNoticeText.clear();
    g.musicChangeTime = 0;
    RunFrames(1, true, 5010);
    EXPECT_EQ(g.songNoticeText, "Quillmarsh - First");
    EXPECT_FLOAT_EQ(g.songNoticeTime, 5010);
    // At 0 % no song starts, and none is named.
    g.songNoticeText.clear();
    g.musicVolume = -4000;
    g.musicChangeTime = 0;
    RunFrames(1, true, 5020);
    EXPECT_EQ(g.songNoticeText, "");
}

}  // namespace
