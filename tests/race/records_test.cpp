// Personal records: the records file read line by line with fallbacks, the
// better record kept, and saves that never lose the old file.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>

#include "state/game_state.h"
#include "race/records.h"
#include "support/data_folders.h"
#include "world_fixture.h"

namespace fs = std::filesystem;
using ::testing::HasSubstr;

namespace {

class RecordsTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ReloadRecords();
    }
    void TearDown() override {
        WorldTest::TearDown();
        ReloadRecords();
    }
    std::string File() const { return dataFolder + "records.txt"; }
    std::string Saved() const { return support::ReadFile(File()); }
};

TEST_F(RecordsTest, AFileOfRecordsReadsBackTheSameWrittenAgain) {
    const std::string text =
        "# Frostrike's personal records: course, difficulty, record, value, date.\n"
        "\"bluebird.lvl\" normal time 64.21 2026-12-19\n"
        "\"bluebird.lvl\" normal total 14520 2026-12-19\n"
        "\"bluebird.lvl\" normal tricks 1230 2026-12-18\n"
        "\"bluebird.lvl\" normal kills 450 2026-12-17\n"
        "\"my \\\"own\\\" course.lvl\" hard time 99.50 2025-01-02\n";
    RecordBook book = ReadRecordsText(text, "records.txt");
    const CourseRecords* blue = book.Find("bluebird.lvl", "normal");
    ASSERT_NE(blue, nullptr);
    EXPECT_DOUBLE_EQ(blue->time.value, 64.21);
    EXPECT_EQ(blue->tricks.date, "2026-12-18");
    EXPECT_DOUBLE_EQ(blue->kills.value, 450);
    EXPECT_EQ(book.Find("bluebird.lvl", "hard"), nullptr) << "records are kept per difficulty";
    const CourseRecords* own = book.Find("my \"own\" course.lvl", "hard");
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(own->total.set);
    EXPECT_EQ(RecordsText(book), text);
}

TEST_F(RecordsTest, ADamagedLineCostsOnlyItselfAndIsKeptAsAComment) {
    const std::string text =
        "\"bluebird.lvl\" normal time 64.21 2026-12-19\n"
        "\"nightshift.lvl\" normal time fast 2026-12-19\n"        // 2: not a number
        "\"nightshift.lvl\" normal total 12.5 2026-12-19\n"       // 3: not whole
        "nightshift.lvl normal kills 10 2026-12-19\n"             // 4: no quotes
        "\"nightshift.lvl\" normal kills 10\n"                    // 5: no date
        "\"nightshift.lvl\" normal tricks 10 2026-13-40\n"        // 6: no such day
        "\"nightshift.lvl\" normal time -3 2026-12-19\n"          // 7: no such time
        "\"nightshift.lvl\" normal kills 300 2026-12-19\r\n"      // 8: fine, a CR LF line
        "\"snowdrift.lvl\" insane time 10 2026-12-19\n"           // 9: a difficulty of a newer game
        "\"snowdrift.lvl\" normal style 77 2026-12-19\n";         // 10: a record of a newer game
    ::testing::internal::CaptureStderr();
    RecordBook book = ReadRecordsText(text, "records.txt");
    std::string warnings = ::testing::internal::GetCapturedStderr();
    for (int line : {2, 3, 4, 5, 6, 7})
        EXPECT_THAT(warnings, HasSubstr("records.txt line " + std::to_string(line) + ":")) << line;
    for (int line : {1, 8, 9, 10})
        EXPECT_THAT(warnings, ::testing::Not(HasSubstr("line " + std::to_string(line) + ":"))) << line;
    EXPECT_THAT(warnings, HasSubstr("the time \"fast\" is not a time in seconds"));
    ASSERT_NE(book.Find("bluebird.lvl", "normal"), nullptr);
    const CourseRecords* night = book.Find("nightshift.lvl", "normal");
    ASSERT_NE(night, nullptr);
    EXPECT_DOUBLE_EQ(night->kills.value, 300);
    EXPECT_FALSE(night->time.set);
    std::string written = RecordsText(book);
    EXPECT_THAT(written, HasSubstr("# damaged: \"nightshift.lvl\" normal time fast 2026-12-19\n"));
    EXPECT_THAT(written, HasSubstr("\n\"snowdrift.lvl\" insane time 10 2026-12-19\n"));
    EXPECT_THAT(written, HasSubstr("\n\"snowdrift.lvl\" normal style 77 2026-12-19\n"));
    // Read again, the comments are quiet and nothing is lost twice.
    ::testing::internal::CaptureStderr();
    RecordBook again = ReadRecordsText(written, "records.txt");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(RecordsText(again), written);
}

TEST_F(RecordsTest, TheSameRecordTwiceKeepsTheBetterOne) {
    RecordBook book = ReadRecordsText(
        "\"a.lvl\" easy time 70 2026-01-01\n\"a.lvl\" easy time 65.5 2026-01-02\n\"a.lvl\" easy time 80 2026-01-03\n"
        "\"a.lvl\" easy total 10 2026-01-01\n\"a.lvl\" easy total 30 2026-01-02\n\"a.lvl\" easy total 20 2026-01-03\n",
        "records.txt");
    EXPECT_DOUBLE_EQ(book.Find("a.lvl", "easy")->time.value, 65.5);
    EXPECT_DOUBLE_EQ(book.Find("a.lvl", "easy")->total.value, 30);
}

TEST_F(RecordsTest, ARunBeatsWhatItBetters) {
    RunFigures first{64.214, 14000, 1200, 450};
    BeatenRecords beaten = EnterRun("bluebird.lvl", "normal", first, "2026-12-19");
    EXPECT_TRUE(beaten.time && beaten.total && beaten.tricks && beaten.kills) << "the first run sets them all";
    EXPECT_THAT(Saved(), HasSubstr("\"bluebird.lvl\" normal time 64.21 2026-12-19\n"));
    // Faster, fewer points: only the time is new.
    RunFigures second{63.5, 9000, 1200, 100};
    beaten = EnterRun("bluebird.lvl", "normal", second, "2026-12-20");
    EXPECT_TRUE(beaten.time);
    EXPECT_FALSE(beaten.total || beaten.tricks || beaten.kills) << "an equal record is not beaten";
    const CourseRecords* r = Records().Find("bluebird.lvl", "normal");
    EXPECT_DOUBLE_EQ(r->time.value, 63.5);
    EXPECT_EQ(r->time.date, "2026-12-20");
    EXPECT_DOUBLE_EQ(r->total.value, 14000);
    EXPECT_EQ(r->total.date, "2026-12-19");
    // Saved, and read back as saved by the next start.
    ReloadRecords();
    EXPECT_DOUBLE_EQ(Records().Find("bluebird.lvl", "normal")->time.value, 63.5);
    // Another course's records stand beside these.
    EnterRun("whiteout.lvl", "normal", first, "2026-12-21");
    ReloadRecords();
    EXPECT_NE(Records().Find("bluebird.lvl", "normal"), nullptr);
    EXPECT_NE(Records().Find("whiteout.lvl", "normal"), nullptr);
}

TEST_F(RecordsTest, ASaveThatCannotBeFinishedLeavesTheOldFileWhole) {
    const std::string old = "\"bluebird.lvl\" normal time 64.21 2026-12-19\n";
    support::WriteFile(File(), old);
    ReloadRecords();
    // The new file cannot be made beside the old one.
    fs::create_directories(File() + ".new");
    ::testing::internal::CaptureStderr();
    EnterRun("bluebird.lvl", "normal", {50, 1, 1, 1}, "2026-12-20");
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("records.txt: "));
    EXPECT_EQ(Saved(), old);
    fs::remove_all(File() + ".new");
}

TEST_F(RecordsTest, ACrashMidSaveLeavesTheOldFileWhichTheNextStartReads) {
    const std::string old = "\"bluebird.lvl\" normal time 64.21 2026-12-19\n";
    support::WriteFile(File(), old);
    // What a save cut short leaves: half a new file beside the old one.
    support::WriteFile(File() + ".new", "\"bluebird.lvl\" normal time 5");
    ReloadRecords();
    EXPECT_DOUBLE_EQ(Records().Find("bluebird.lvl", "normal")->time.value, 64.21);
    EnterRun("bluebird.lvl", "normal", {60, 1, 1, 1}, "2026-12-20");
    EXPECT_THAT(Saved(), HasSubstr("time 60.00 2026-12-20"));
    EXPECT_FALSE(fs::exists(File() + ".new"));
}

// A real crash: a process saving its records over and over is killed at a
// moment of its saves, from the first microseconds on; whatever it was doing,
// the file it leaves is a whole one, every course of it there.
TEST_F(RecordsTest, AProcessKilledAtAnyMomentOfItsSavesLeavesAWholeFile) {
    constexpr int kCourses = 400;
    for (int k = 0; k < kCourses; ++k)
        EnterRun("course" + std::to_string(k) + ".lvl", "normal", {100.0 + k, 1000, 100, 10}, "2026-12-19");
    ASSERT_EQ(ReadRecordsText(Saved(), "records.txt").courses.size(), static_cast<size_t>(kCourses));
    int midSave = 0;  // kills that caught a new file half made
    for (int trial = 0; trial < 16; ++trial) {
        SCOPED_TRACE("killed after " + std::to_string(trial * 700) + " microseconds");
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Better and better runs of every course, each saved whole.
            for (int n = 0;; ++n)
                EnterRun("course" + std::to_string(n % kCourses) + ".lvl", "normal", {99.0 - n * 0.01, 2000 + n, 0, 0},
                         "2026-12-20");
        }
        usleep(static_cast<useconds_t>(trial * 700));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        midSave += fs::exists(File() + ".new");
        fs::remove(File() + ".new");
        ::testing::internal::CaptureStderr();
        const RecordBook book = ReadRecordsText(Saved(), "records.txt");
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "no line of it is damaged";
        EXPECT_EQ(book.courses.size(), static_cast<size_t>(kCourses));
        ReloadRecords();
    }
    EXPECT_GT(midSave, 0) << "some kill landed in the middle of a save";
}

TEST_F(RecordsTest, AnUnreadableRecordsFileIsNeitherShownNorWrittenOver) {
    fs::create_directories(File());  // a folder where the file belongs
    ::testing::internal::CaptureStderr();
    ReloadRecords();
    EXPECT_TRUE(Records().courses.empty());
    EnterRun("bluebird.lvl", "normal", {60, 1, 1, 1}, "2026-12-20");
    std::string warnings = ::testing::internal::GetCapturedStderr();
    EXPECT_THAT(warnings, HasSubstr("records.txt: is a folder, not a file"));
    EXPECT_TRUE(fs::is_directory(File()));
    fs::remove_all(File());
}

TEST_F(RecordsTest, TimesShowMinutesSecondsAndHundredths) {
    EXPECT_EQ(ClockText(64.21), "01:04.21");
    EXPECT_EQ(ClockText(0.005), "00:00.01");
    EXPECT_EQ(ClockText(59.999), "01:00.00");
    EXPECT_EQ(ClockText(3600), "60:00.00");
    EXPECT_EQ(TodaysDate().size(), 10u);
}

}  // namespace
