// Every shipped course ridden by the autopilot from the start through its
// finish gate, in the real frame loop: the clock stops at the crossing, the
// results come up, the records are saved, and Main menu ends the run.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "autopilot.h"
#include "engine/context.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "race/records.h"
#include "race/results.h"
#include "scratch_data.h"
#include "world/menu_level.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 33.333;
constexpr int64_t kMostFrames = 5 * 60 * 30;
constexpr int kEnter = 28, kDown = 208;

std::vector<std::string> Courses() {
    std::vector<std::string> courses;
    for (const auto& entry : fs::directory_iterator(GeneratedDataFolder() + "Levels"))
        if (entry.path().extension() == ".lvl") courses.push_back(entry.path().filename().string());
    std::sort(courses.begin(), courses.end());
    return courses;
}

struct RideOver {};

class FinishRide : public ::testing::TestWithParam<std::string> {};

TEST_P(FinishRide, TheGateStopsTheClockTheResultsComeUpAndTheRecordsAreSaved) {
    const std::string course = GetParam();
    ScratchData data("finish-ride-" + course);
    StartRunOver(data.Folder(), course, kFrameMs);
    ReloadRecords();
    auto& g = G();
    Autopilot pilot;
    int64_t frames = 0, finishFrame = -1, resultsFrame = -1;
    float clockAtFinish = 0, clockAtResults = 0, finishTime = 0;
    int total = 0;
    eng::SetFrameHook([&] {
        ++frames;
        if (frames > kMostFrames) throw RideOver{};
        g.health = 1;  // the guards' shots are not the course's business
        if (finishFrame < 0 && g.raceFinished) {
            finishFrame = frames;
            clockAtFinish = g.clockMinutes * 60 + g.clockSeconds;
        }
        if (g.menuScreen == "Results" && g.resultsShown) {
            // Main menu, the fourth item, once the screen stands.
            if (resultsFrame < 0) {
                resultsFrame = frames;
                clockAtResults = g.clockMinutes * 60 + g.clockSeconds;
                finishTime = g.finishTime;
                total = g.resultTotal;
            }
            int64_t since = frames - resultsFrame;
            eng::ScriptKey(kDown, since >= 14 && since < 38 && since % 8 < 2);
            eng::ScriptKey(kEnter, since >= 44 && since < 47);
            return;
        }
        if (!g.raceFinished) pilot.Steer();
    });
    try {
        RunGameLoop();
    } catch (const RideOver&) {
    }
    eng::SetFrameHook(nullptr);
    pilot.LetGo();

    ASSERT_GE(finishFrame, 0) << course << ": the gate never stopped the clock";
    EXPECT_FLOAT_EQ(clockAtFinish, finishTime) << "the clock shows the crossing";
    EXPECT_FLOAT_EQ(clockAtResults, clockAtFinish) << "and stood there";
    // The rider rode on a moment before the results came up.
    ASSERT_GE(resultsFrame, 0) << course << ": no results";
    EXPECT_GT(resultsFrame - finishFrame, 5);
    EXPECT_LT(resultsFrame - finishFrame, 60);
    EXPECT_EQ(g.menuChoice, 3) << "Main menu ends the run";
    EXPECT_TRUE(IsMenuLevel(g.levelFile));
    // Saved: read back as the next start reads it.
    ReloadRecords();
    const CourseRecords* records = Records().Find(course, DifficultyName(RaceDifficulty()));
    ASSERT_NE(records, nullptr) << course;
    EXPECT_NEAR(records->time.value, clockAtFinish, 0.005);
    EXPECT_EQ(records->total.value, total);
    EXPECT_EQ(records->time.date, TodaysDate());
    // And the run was kept as a replay that ends where it finished.
    std::vector<std::string> kept;
    for (const auto& e : fs::directory_iterator(data.Folder() + "Replays"))
        if (e.path().filename().string().rfind("recent-", 0) == 0) kept.push_back(e.path().string());
    ASSERT_EQ(kept.size(), 1u);
    std::string replay = support::ReadFile(kept[0]);
    EXPECT_THAT(replay, ::testing::HasSubstr("\nlevel \"" + course + "\"\n"));
    EXPECT_THAT(replay, ::testing::HasSubstr("\nended finished "));
    EXPECT_TRUE(fs::exists(data.Folder() + "Replays/best-" + fs::path(course).stem().string() + "-normal.replay"));
    std::printf("%s: finished in %s, total %d\n", course.c_str(), ClockText(finishTime).c_str(), total);
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, FinishRide, ::testing::ValuesIn(Courses()),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

}  // namespace
