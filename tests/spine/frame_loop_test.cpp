#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "frame/file_listing.h"
#include "frame/frame_steps.h"
#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"
#include "headless_game.h"

namespace {

std::vector<int> ran;
int framesToRun = 1;
std::function<void(int)> duringStep;

// Every step records its number instead of doing its work; the last step
// that always runs ends the run after framesToRun frames.
void WatchAllSteps() {
    ran.clear();
    static int frames;
    frames = 0;
    FrameStepTable& steps = FrameSteps();
    static const std::array<void (*)(), 37> recorders = [] {
        std::array<void (*)(), 37> r{};
#define RECORDER(n)                                       \
    r[n] = [] {                                           \
        ran.push_back(n);                                 \
        if (duringStep) duringStep(n);                    \
        if (n == 35 && ++frames >= framesToRun) G().menuChoice = 3; \
    };
        RECORDER(1) RECORDER(2) RECORDER(3) RECORDER(4) RECORDER(5) RECORDER(6) RECORDER(7) RECORDER(8)
        RECORDER(9) RECORDER(10) RECORDER(11) RECORDER(12) RECORDER(13) RECORDER(14) RECORDER(16)
        RECORDER(17) RECORDER(18) RECORDER(19) RECORDER(20) RECORDER(21) RECORDER(22) RECORDER(23)
        RECORDER(24) RECORDER(25) RECORDER(26) RECORDER(27) RECORDER(28) RECORDER(29) RECORDER(30)
        RECORDER(31) RECORDER(32) RECORDER(33) RECORDER(34) RECORDER(35) RECORDER(36)
#undef RECORDER
        return r;
    }();
    for (FrameStep& step : steps) {
        if (step.number != kLeaveStep) step.run = recorders[static_cast<size_t>(step.number)];
    }
}

bool Ran(int step) { return std::find(ran.begin(), ran.end(), step) != ran.end(); }

class FrameLoop : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        framesToRun = 1;
        duringStep = nullptr;
        WatchAllSteps();
    }
};

TEST_F(FrameLoop, StepsRunInTheirFixedOrder) {
    RunGameLoop();
    std::vector<int> expected;
    for (int n = 1; n <= 35; ++n) {
        // No enemies, no snow machines, no music, no shot, no F11, no Escape on a fresh record;
        // lightLevel 0 is a dark level, so the floodlights step runs.
        if (n == 15 || n == 12 || n == 17 || n == 18 || n == 21 || n == 23 || n == 27 || n == 28 || n == 32) continue;
        expected.push_back(n);
    }
    EXPECT_EQ(ran, expected);
}

struct ConditionCase {
    const char* what;
    std::function<void()> arrange;
    std::set<int> skipped;   // steps that must not run
    std::set<int> running;   // steps that must run
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.what; }
};

class FrameLoopConditions : public FrameLoop, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(FrameLoopConditions, StepRunsOnlyUnderItsCondition) {
    GetParam().arrange();
    RunGameLoop();
    for (int step : GetParam().skipped) EXPECT_FALSE(Ran(step)) << GetParam().what << ": step " << step;
    for (int step : GetParam().running) EXPECT_TRUE(Ran(step)) << GetParam().what << ": step " << step;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLoopConditions,
    ::testing::Values(
        ConditionCase{"dead rider", [] { G().currentAnim = "Dead"; }, {1, 6, 7, 9}, {2, 3, 5, 8, 10, 11, 13, 14}},
        ConditionCase{"riding", [] {}, {}, {1, 3, 6, 7, 9}},
        ConditionCase{"reloading", [] { G().reloading = true; }, {3, 7}, {1, 6, 9}},
        ConditionCase{"enemies", [] { G().enemyCount = 2; }, {}, {12}},
        ConditionCase{"snow machines", [] { G().snowMachineCount = 1; }, {}, {18, 23}},
        ConditionCase{"snow option without a snowy level", [] { G().fallingSnow = true; }, {21}, {}},
        ConditionCase{"snowy level without the option", [] { G().levelHasSnowfall = true; }, {21}, {}},
        ConditionCase{"snowy level with the option",
                      [] { G().fallingSnow = G().levelHasSnowfall = true; }, {}, {21}},
        ConditionCase{"light level 0.7 is not dark", [] { G().lightLevel = 0.7f; }, {22}, {}},
        ConditionCase{"light level 0.69 is dark", [] { G().lightLevel = 0.69f; }, {}, {22}},
        ConditionCase{"rider shot just now", [] { G().playerShotTime = TimeOfDay(); }, {28}, {27}},
        ConditionCase{"enemy shot just now", [] { G().enemyShotTime = TimeOfDay(); }, {27}, {28}},
        ConditionCase{"rider shot 0.02 s ago", [] { G().playerShotTime = TimeOfDay() - 0.02f; }, {27}, {}},
        ConditionCase{"F11 held", [] { eng::ScriptKey(87, true); }, {}, {32}},
        ConditionCase{"Escape held", [] { eng::ScriptKey(1, true); }, {}, {36}}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(FrameLoop, MusicStepRunsOnlyWithAFileInTheMusicList) {
    std::filesystem::create_directories(dataFolder + "music");
    std::ofstream(dataFolder + "music/track.mp3") << "not really music";
    MainWindow().musicFiles.SetPath(dataFolder + "music");
    RunGameLoop();
    EXPECT_TRUE(Ran(17));
    MainWindow().musicFiles.SetPath(dataFolder + "no-such-folder");
    WatchAllSteps();
    RunGameLoop();
    EXPECT_FALSE(Ran(17));
}

TEST_F(FrameLoop, QuitAtTheCameraStepSkipsTheRestOfTheFrame) {
    framesToRun = 5;
    int frame = 0;
    duringStep = [&frame](int step) {
        if (step == 14 && ++frame == 2) G().menuChoice = 3;
    };
    RunGameLoop();
    // The whole first frame, then the second up to step 14 only.
    ASSERT_EQ(std::count(ran.begin(), ran.end(), 1), 2);
    auto second = std::find(ran.begin() + 1, ran.end(), 1);
    std::vector<int> tail(second, ran.end());
    EXPECT_EQ(tail.back(), 14);
    EXPECT_EQ(G().menuChoice, 3);
}

TEST_F(FrameLoop, RunStartsTheWindAndBlowerAndShowsTheHud) {
    G().hudSlide = -64;
    G().menuChoice = 7;
    duringStep = [](int step) {
        if (step == 1) {
            EXPECT_EQ(G().hudSlide, 0);
        }
    };
    eng::TakeSoundCalls();
    RunGameLoop();
    std::vector<std::string> plays;
    for (const auto& call : eng::TakeSoundCalls()) {
        if (call.operation == "Play") plays.push_back(call.object);
    }
    EXPECT_THAT(plays, ::testing::ElementsAre("sndBlower", "sndWind"));
}

// The frame-time factor, with the real screen and clock steps and every
// other step doing nothing.
class TimeFactor : public HeadlessGame {
protected:
    std::vector<float> Run(const std::vector<double>& frameMs, float start) {
        FrameStepTable& steps = FrameSteps();
        for (FrameStep& step : steps) {
            if (step.number != 30 && step.number != 33 && step.number != kLeaveStep) step.run = [] {};
        }
        G().TimeElapsed = start;
        std::vector<float> seen;
        size_t frame = 0;
        OnEachFrame([&] {
            // A frame has just been shown; it lasts frameMs[frame].
            if (frame > 0) seen.push_back(G().TimeElapsed);
            if (frame == frameMs.size()) {
                G().menuChoice = 3;
                return;
            }
            eng::SetScriptFrameMs(frameMs[frame++]);
        });
        RunGameLoop();
        seen.push_back(G().TimeElapsed);
        return seen;
    }
};

TEST_F(TimeFactor, SettlesAtTwoAtFifteenFramesPerSecond) {
    std::vector<float> seen = Run(std::vector<double>(40, 1000.0 / 15), 1.0f);
    EXPECT_NEAR(seen.back(), 2.0f, 1e-5f);
    EXPECT_NEAR(seen[0], 1.5f, 1e-5f);
}

TEST_F(TimeFactor, OneSlowFrameOnlyHalfEntersTheFactor) {
    std::vector<float> seen = Run({200, 1000.0 / 30, 1000.0 / 30, 1000.0 / 30}, 1.0f);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 3.5f, 1e-5f);
    EXPECT_NEAR(seen[1], 2.25f, 1e-5f);
    EXPECT_NEAR(seen[2], 1.625f, 1e-5f);
    EXPECT_NEAR(seen[3], 1.3125f, 1e-5f);
}

}  // namespace
