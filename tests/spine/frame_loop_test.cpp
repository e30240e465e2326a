/*
 * Checks which steps RunGameLoop runs, in what order and under what conditions, without doing
 * their work. WatchAllSteps replaces the procedures in the shared step table with recorders that
 * append their number to ran, and the recorder of the window-message step ends the run by setting
 * menuChoice. The list and the frame count live outside the fixtures, so a test that runs the loop
 * twice calls WatchAllSteps in between. TimeFactor works the other way round: it keeps the real
 * screen and clock steps and empties the others, to follow how TimeElapsed reacts to frame
 * lengths.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "state/file_listing.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "frame/frame.h"
#include "headless_game.h"

namespace {

std::vector<int> ran;
int framesToRun = 1;
int framesRun = 0;
std::function<void(int)> duringStep;

// Every step records its number instead of doing its work; the last step
// that always runs ends the run after framesToRun frames.
template <int Number>
void Record() {
    ran.push_back(Number);
    // Called after the number is noted, so a step during which a test quits is still in ran.
    if (duringStep) duringStep(Number);
    // The order of the conditions matters: framesRun goes up only at the window-message step, once
    // per full frame.
    if (Number == kStepProcessWindowMessages && ++framesRun >= framesToRun) G().menuChoice = 3;
}

template <size_t... I>
void RecordEveryStep(std::index_sequence<I...>) {
    FrameStepTable& steps = FrameSteps();
    ((steps[I].number != kStepLeave ? void(steps[I].run = &Record<static_cast<int>(I) + 1>) : void()), ...);
}

// A frame count left from an earlier run would end the next one too soon, and old entries in ran
// would make a step look as if it had run again.
void WatchAllSteps() {
    ran.clear();
    framesRun = 0;
    RecordEveryStep(std::make_index_sequence<std::tuple_size_v<FrameStepTable>>{});
}

bool Ran(int step) { return std::find(ran.begin(), ran.end(), step) != ran.end(); }

class FrameLoop : public HeadlessGame {
protected:
    void SetUp() override {
        HeadlessGame::SetUp();
        framesToRun = 1;
        // A hook left from another test could refer to local variables that no longer exist.
        duringStep = nullptr;
        WatchAllSteps();
    }
};

TEST_F(FrameLoop, StepsRunInTheirFixedOrder) {
    RunGameLoop();
    std::vector<int> expected;
    const std::set<int> skipped{kStepLeave,         kStepEnemies,         kStepUpdateMusic,
                                kStepUpdatePlume,   kStepUpdateSnowfall,  kStepUpdateBlowerSource,
                                kStepPlayerGunFlash, kStepEnemyGunFlash,  kStepRunPhotoMode};
    for (int n = kStepUpdateMouseLook; n <= kStepProcessWindowMessages; ++n) {
        // No enemies, no snow machines, no music, no shot, no F11, no Escape on a fresh record;
        // lightLevel 0 is a dark level, so the floodlights step runs.
        if (skipped.count(n) == 0) expected.push_back(n);
    }
    // Comparing the whole list catches a step that is missing, repeated or out of place, which Ran
    // alone would not.
    EXPECT_EQ(ran, expected);
}

// One change to the game's state and the steps it must switch on or off. Steps named in neither
// set are not checked, so a case lists just those its condition is about.
struct ConditionCase {
    const char* what;
    std::function<void()> arrange;
    std::set<int> skipped;   // steps that must not run
    std::set<int> running;   // steps that must run
    // Found by GoogleTest when it prints a parameter, so a failure shows the description instead
    // of raw bytes.
    friend void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.what; }
};

class FrameLoopConditions : public FrameLoop, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(FrameLoopConditions, StepRunsOnlyUnderItsCondition) {
    GetParam().arrange();
    RunGameLoop();
    for (int step : GetParam().skipped) EXPECT_FALSE(Ran(step)) << GetParam().what << ": step " << step;
    for (int step : GetParam().running) EXPECT_TRUE(Ran(step)) << GetParam().what << ": step " << step;
}

// Several cases sit close to either side of a limit: light level 0.7 skips the floodlights and
// 0.69 runs them, and a shot fired now shows its flash while one 0.02 s old does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrameLoopConditions,
    ::testing::Values(
        ConditionCase{"dead rider", [] { G().currentAnim = "Dead"; },
                      {kStepUpdateMouseLook, kStepUpdateRiderRotation, kStepUpdateWeaponSwitch, kStepUpdateBoardPhysics},
                      {kStepUpdateCameraZoom, kStepAimRiderBones, kStepPollControls, kStepCollideWithObjects,
                       kStepCheckIcePlatforms, kStepUpdateRiderAnimation, kStepScoreTricksAndKills,
                       kStepPlaceRiderAndCamera}},
        ConditionCase{"riding", [] {}, {},
                      {kStepUpdateMouseLook, kStepAimRiderBones, kStepUpdateRiderRotation, kStepUpdateWeaponSwitch,
                       kStepUpdateBoardPhysics}},
        ConditionCase{"reloading", [] { G().reloading = true; }, {kStepAimRiderBones, kStepUpdateWeaponSwitch},
                      {kStepUpdateMouseLook, kStepUpdateRiderRotation, kStepUpdateBoardPhysics}},
        ConditionCase{"enemies", [] { G().enemyCount = 2; }, {}, {kStepEnemies}},
        ConditionCase{"snow machines", [] { G().snowMachineCount = 1; }, {},
                      {kStepUpdatePlume, kStepUpdateBlowerSource}},
        ConditionCase{"snow option without a snowy level", [] { G().fallingSnow = true; }, {kStepUpdateSnowfall}, {}},
        ConditionCase{"snowy level without the option", [] { G().levelHasSnowfall = true; }, {kStepUpdateSnowfall},
                      {}},
        ConditionCase{"snowy level with the option",
                      [] { G().fallingSnow = G().levelHasSnowfall = true; }, {}, {kStepUpdateSnowfall}},
        ConditionCase{"light level 0.7 is not dark", [] { G().lightLevel = 0.7f; }, {kStepSelectFloodlights}, {}},
        ConditionCase{"light level 0.69 is dark", [] { G().lightLevel = 0.69f; }, {}, {kStepSelectFloodlights}},
        ConditionCase{"rider shot just now", [] { G().playerShotTime = TimeOfDay(); }, {kStepEnemyGunFlash},
                      {kStepPlayerGunFlash}},
        ConditionCase{"enemy shot just now", [] { G().enemyShotTime = TimeOfDay(); }, {kStepPlayerGunFlash},
                      {kStepEnemyGunFlash}},
        ConditionCase{"rider shot 0.02 s ago", [] { G().playerShotTime = TimeOfDay() - 0.02f; },
                      {kStepPlayerGunFlash}, {}},
        ConditionCase{"F11 held", [] { eng::ScriptKey(87, true); }, {}, {kStepRunPhotoMode}},
        ConditionCase{"Escape held", [] { eng::ScriptKey(1, true); }, {}, {kStepRunPauseMenu}}),
    [](const auto& info) {
        std::string name = info.param.what;
        // GoogleTest accepts only letters, digits and underscores here, so "F11 held" becomes
        // "F11_held". Two descriptions that differ only in other characters would clash. The cast
        // is needed because isalnum is undefined for negative values.
        for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(FrameLoop, TheGameOwnAdditionsRunRightAfterTheStepTheyName) {
    // Far above the step numbers, so that they can share ran with them. Being static, they can be
    // used in the lambdas without a capture even though push_back takes a reference.
    static constexpr int kFirst = 1001, kSecond = 1002, kAlive = 1003;
    FrameAdditionTable& additions = FrameAdditions();
    // The table is shared, so the copy is put back after the second run.
    FrameAdditionTable kept = additions;
    // The two additions to the same step are kept apart by a third one, which shows that they
    // follow their step in table order. A null condition means the addition always runs.
    additions = {{kStepPollControls, "first", nullptr, [] { ran.push_back(kFirst); }},
                 {kStepUpdateRidingSounds, "only alive", [] { return G().currentAnim != "Dead"; },
                  [] { ran.push_back(kAlive); }},
                 {kStepPollControls, "second", nullptr, [] { ran.push_back(kSecond); }}};
    RunGameLoop();
    auto at = [](int n) { return std::find(ran.begin(), ran.end(), n) - ran.begin(); };
    EXPECT_EQ(at(kFirst), at(kStepPollControls) + 1);
    EXPECT_EQ(at(kSecond), at(kStepPollControls) + 2);
    EXPECT_EQ(at(kAlive), at(kStepUpdateRidingSounds) + 1);
    // The second run differs only in this, so the conditional addition must drop out while the
    // unconditional ones stay.
    G().currentAnim = "Dead";
    WatchAllSteps();
    RunGameLoop();
    additions = kept;
    EXPECT_FALSE(Ran(kAlive));
    EXPECT_TRUE(Ran(kFirst));
    // The additions of the real table each follow a step with a procedure.
    for (const FrameAddition& a : DefaultFrameAdditions()) {
        EXPECT_TRUE(a.afterStep >= kStepUpdateMouseLook && a.afterStep <= kStepRunPauseMenu && a.afterStep != kStepLeave)
            << a.name;
    }
}

TEST_F(FrameLoop, MusicStepRunsOnlyWithAFileInTheMusicList) {
    std::filesystem::create_directories(dataFolder + "music");
    // The content does not matter: the recorder stands in for the music step, and the loop's
    // condition looks at the file list.
    std::ofstream(dataFolder + "music/track.mp3") << "not really music";
    Listings().musicFiles.SetPath(dataFolder + "music");
    RunGameLoop();
    EXPECT_TRUE(Ran(kStepUpdateMusic));
    // A folder that does not exist gives an empty list, which turns the step off again.
    Listings().musicFiles.SetPath(dataFolder + "no-such-folder");
    WatchAllSteps();
    RunGameLoop();
    EXPECT_FALSE(Ran(kStepUpdateMusic));
}

TEST_F(FrameLoop, QuitAtTheCameraStepSkipsTheRestOfTheFrame) {
    // More frames than the run should reach, so that it is the camera step of frame 2 that ends it
    // and not the counter.
    framesToRun = 5;
    int frame = 0;
    duringStep = [&frame](int step) {
        if (step == kStepPlaceRiderAndCamera && ++frame == 2) G().menuChoice = 3;
    };
    RunGameLoop();
    // The whole first frame, then the second up to the camera step only.
    ASSERT_EQ(std::count(ran.begin(), ran.end(), kStepUpdateMouseLook), 2);
    // Mouse look is the first step of a frame, so the search starts one past the beginning to find
    // the second frame's.
    auto second = std::find(ran.begin() + 1, ran.end(), kStepUpdateMouseLook);
    std::vector<int> tail(second, ran.end());
    EXPECT_EQ(tail.back(), kStepPlaceRiderAndCamera);
    EXPECT_EQ(G().menuChoice, 3);
}

TEST_F(FrameLoop, RunStartsTheWindAndBlowerAndShowsTheHud) {
    G().hudSlide = -64;
    G().menuChoice = 7;
    // Looks at hudSlide in the first step of the frame, which shows that the loop moved the HUD in
    // before any step ran.
    duringStep = [](int step) {
        if (step == kStepUpdateMouseLook) {
            EXPECT_EQ(G().hudSlide, 0);
        }
    };
    // Drops the sounds made during set-up, so that the plays found below come from the run itself.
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
    // Returns TimeElapsed after each of the given frames and once more after the loop has ended,
    // so four lengths give five values. The window-message step is emptied here, so the run is
    // ended by the frame callback once the lengths are used up.
    std::vector<float> Run(const std::vector<double>& frameMs, float start) {
        FrameStepTable& steps = FrameSteps();
        for (FrameStep& step : steps) {
            if (step.number != kStepShowFrame && step.number != kStepTimeElapsed && step.number != kStepLeave)
                step.run = [] {};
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
            // Sets the length of the frame just shown. The clock step turns it into a new
            // TimeElapsed, which the next call of this callback reads.
            eng::SetScriptFrameMs(frameMs[frame++]);
        });
        RunGameLoop();
        seen.push_back(G().TimeElapsed);
        return seen;
    }
};

// A frame of 1/30 s counts as 1, so 1/15 s counts as 2, and each frame moves the factor halfway
// there: 1, 1.5, 1.75 and so on. Forty frames bring it well within the tolerance.
TEST_F(TimeFactor, SettlesAtTwoAtFifteenFramesPerSecond) {
    std::vector<float> seen = Run(std::vector<double>(40, 1000.0 / 15), 1.0f);
    EXPECT_NEAR(seen.back(), 2.0f, 1e-5f);
    EXPECT_NEAR(seen[0], 1.5f, 1e-5f);
}

TEST_F(TimeFactor, OneSlowFrameOnlyHalfEntersTheFactor) {
    // 200 ms counts as 6, and (1 + 6) / 2 = 3.5. The normal frames after it count as 1 and halve
    // the excess each time: 2.25, 1.625, 1.3125.
    std::vector<float> seen = Run({200, 1000.0 / 30, 1000.0 / 30, 1000.0 / 30}, 1.0f);
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_NEAR(seen[0], 3.5f, 1e-5f);
    EXPECT_NEAR(seen[1], 2.25f, 1e-5f);
    EXPECT_NEAR(seen[2], 1.625f, 1e-5f);
    EXPECT_NEAR(seen[3], 1.3125f, 1e-5f);
}

}  // namespace
