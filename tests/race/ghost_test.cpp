// The ghost on a shipped course: the best run's rider drawn where that run
// was at the run clock, seen through; none with the setting off, on a course
// (or at a difficulty) without a best run, for a best run of a course since
// changed, or while a replay plays; and a ride with the ghost is the ride
// without it, frame for frame, but for the ghost's own draw.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "engine/world.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "race/replay_store.h"
#include "race/run_replay.h"
#include "frame/startup.h"
#include "state/state_fields.h"
#include "race/race.h"
#include "ride.h"
#include "support/data_folders.h"
#include "support/game_boot.h"
#include "support/rendered_place.h"

namespace {

constexpr double kFrameMs = 1000.0 / 30;
constexpr float kPoseStep = 1.0f / 15;
const char* const kCourse = "bluebird.lvl";

// The ghost's draw in the last frame shown, if there was one.
const eng::ActorObject* GhostDrawn() {
    for (const eng::Draw3D& r : eng::LastFrame().renders)
        if (r.kind == eng::Draw3D::Kind::kModelActor && r.name == "ghost") return eng::TheWorld().actors.Find(r.object);
    return nullptr;
}

bool AllButTheGhost(const char* field) { return std::string(field) != "ghost"; }

// One frame of a ride as a test can compare it: the record, the 2D draws,
// the sounds, and every 3D render but the ghost's, with where it stood.
std::string FrameText() {
    std::string text;
    std::vector<std::string> leftOut;
    for (const std::string& line : RecordLines(G(), AllButTheGhost, &leftOut)) text += line + "\n";
    const eng::FrameRecord& frame = eng::LastFrame();
    for (const eng::Draw2D& d : frame.draws)
        text += "2d " + d.texture + " " + d.text + " " + std::to_string(d.x1) + " " + std::to_string(d.y1) + "\n";
    for (const eng::Draw3D& r : frame.renders) {
        if (r.name == "ghost") continue;
        text += "3d " + r.name;
        const auto [place, actor] = support::PlaceOf(r);
        if (actor) text += " frame " + std::to_string(actor->frame);
        if (place)
            for (float v : {place->position.x, place->position.y, place->position.z, place->rotation.y})
                text += " " + std::to_string(v);
        text += "\n";
    }
    for (const eng::SoundCall& call : eng::TakeSoundCalls()) text += "sound " + call.object + " " + call.operation + "\n";
    return text;
}

class GhostTest : public ::testing::Test {
public:
    void SetUp() override { data = std::make_unique<support::ScratchData>("ghost"); }
    void TearDown() override {
        eng::SetFrameHook(nullptr);
        ForgetReplays();
        eng::ResetForTests();
    }

    // A fresh game on the course, the ghost as asked; the run not begun.
    void Start(bool ghost, const std::string& course = kCourse) {
        support::StartRunOver(data->Folder(), course, kFrameMs);
        G().ghost = ghost ? 1 : 0;
    }

    // A finished best run of the course kept as the game keeps one.
    void KeepBest(const std::string& course, const std::string& difficulty, std::vector<GhostPose> poses,
                  bool levelAsItIs = true) {
        ReplayFile best;
        best.level = course;
        ASSERT_TRUE(CurrentLevelCheck(course, &best.levelCheck));
        if (!levelAsItIs) best.levelCheck ^= 1;
        best.difficulty = difficulty;
        best.date = "2026-12-19 04:00:00";
        best.finished = true;
        best.time = poses.back().clock;
        ReplayHook first;
        first.newAdvance = true;
        first.advanceMs = kFrameMs;
        best.hooks = {first};
        best.animations = G().riderModel.AnimationNames();
        best.poses = std::move(poses);
        ASSERT_FALSE(KeepReplay(ReplayText(best), best, true).empty());
    }

    // The rider model's animation of the most frames.
    static int16_t Longest() {
        const eng::ActorObject* rider = eng::TheWorld().actors.Find(G().riderModel.handle());
        int16_t longest = 0;
        for (size_t k = 0; k < rider->model->animations.size(); ++k)
            if (rider->model->animations[k].frameCount > rider->model->animations[static_cast<size_t>(longest)].frameCount)
                longest = static_cast<int16_t>(k);
        EXPECT_GT(rider->model->animations[static_cast<size_t>(longest)].frameCount, 10);
        return longest;
    }

    // A best run straight down the course from beside the start, 300 a
    // second, the model's longest animation running at 30 frames a second.
    std::vector<GhostPose> Straight() const {
        const auto& g = G();
        std::vector<GhostPose> poses;
        const int16_t animation = Longest();
        for (int k = 0; k <= 15 * 20; ++k) {
            float t = static_cast<float>(k) * kPoseStep;
            poses.push_back({t, g.startX + 120, g.startY, g.startZ + 300 * t, 1.25f, animation, std::fmod(30 * t, 10.0f)});
        }
        return poses;
    }

    // Frames of the run, `each` called after every one.
    void Ride(int frames, const std::function<void(int)>& each = nullptr) {
        BeginRunLoop();
        eng::TakeSoundCalls();
        for (int f = 0; f < frames; ++f) {
            bench::ApplyRide(f);
            ASSERT_TRUE(RunFrame()) << "the ride left the run at frame " << f;
            if (each) each(f);
        }
    }

    int GhostFrames(int frames) {
        int shown = 0;
        Ride(frames, [&](int) { shown += GhostDrawn() != nullptr; });
        return shown;
    }

    std::unique_ptr<support::ScratchData> data;
};

TEST_F(GhostTest, TheBestRunsRiderIsDrawnWhereThatRunWasAtTheClockSeenThrough) {
    Start(true);
    KeepBest(kCourse, "normal", Straight());
    const auto& g = G();
    const std::vector<std::string> animations = g.riderModel.AnimationNames();
    // The best run shows the model's longest animation, its frames from 0 to 10.
    ASSERT_FALSE(animations.empty());
    int checked = 0;
    Ride(90, [&](int f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        const eng::ActorObject* ghost = GhostDrawn();
        ASSERT_NE(ghost, nullptr);
        // The clock this frame's HUD showed is the one the ghost rode at.
        const float t = RunClockSeconds();
        // The file keeps a tenth of a unit and a thousandth of a second.
        EXPECT_NEAR(ghost->transform.position.x, g.startX + 120, 0.06f);
        EXPECT_NEAR(ghost->transform.position.z, g.startZ + 300 * t, 0.25f);
        EXPECT_NEAR(ghost->transform.rotation.y, 1.25f, 1e-5f);
        EXPECT_EQ(ghost->animation, Longest());
        // Between two poses of one stretch the frames are blended too.
        float frame = std::fmod(30 * t, 10.0f);
        // (From 8 on the next pose has wrapped round to 0.)
        if (frame < 8) {
            EXPECT_NEAR(ghost->frame, frame, 0.1f);
        }
        EXPECT_LT(ghost->opacity, 1);
        EXPECT_GT(ghost->opacity, 0);
        ++checked;
    });
    EXPECT_EQ(checked, 90);
    // It is drawn after the ground and the rider, over what is behind it.
    const auto& renders = eng::LastFrame().renders;
    auto at = [&](const std::string& name) {
        for (size_t i = 0; i < renders.size(); ++i)
            if (renders[i].name == name) return static_cast<int>(i);
        return -1;
    };
    EXPECT_GT(at("ghost"), at("FRSChar.mdl"));
    EXPECT_GE(at("FRSChar.mdl"), 0);
}

TEST_F(GhostTest, PastTheEndOfTheBestRunAndOnceTheRunHasFinishedTheGhostIsGone) {
    Start(true);
    std::vector<GhostPose> poses = Straight();
    poses.resize(16);  // a best run of one second
    KeepBest(kCourse, "normal", poses);
    int last = -1;
    Ride(60, [&](int f) {
        if (GhostDrawn() != nullptr) last = f;
    });
    EXPECT_NEAR(last, 29, 1) << "drawn for the best run's second, then gone";

    Start(true);
    KeepBest(kCourse, "normal", Straight());
    EXPECT_EQ(GhostFrames(10), 10);
    // Over the line a moment ago, still coasting: the results are not up yet.
    G().raceFinished = true;
    G().finishTimeOfDay = TimeOfDay();
    ASSERT_TRUE(RunFrame());
    EXPECT_EQ(GhostDrawn(), nullptr) << "a finished run races nobody";
}

struct Absent {
    const char* what;
    std::function<void(GhostTest&)> arrange;
};

class NoGhostTest : public GhostTest, public ::testing::WithParamInterface<Absent> {};

TEST_P(NoGhostTest, NoGhostIsDrawnAndNoneIsMade) {
    GetParam().arrange(*this);
    EXPECT_EQ(GhostFrames(45), 0);
    EXPECT_FALSE(G().ghostModel.Exists());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NoGhostTest,
    ::testing::Values(
        Absent{"the setting off",
               [](GhostTest& t) {
                   t.Start(false);
                   t.KeepBest(kCourse, "normal", t.Straight());
               }},
        Absent{"a course without a best run, another one with",
               [](GhostTest& t) {
                   t.Start(true);
                   t.KeepBest("bowls.lvl", "normal", t.Straight());
               }},
        Absent{"a best run at another difficulty only",
               [](GhostTest& t) {
                   t.Start(true);
                   t.KeepBest(kCourse, "hard", t.Straight());
               }},
        Absent{"a best run of the course as it was before a change",
               [](GhostTest& t) {
                   t.Start(true);
                   t.KeepBest(kCourse, "normal", t.Straight(), false);
               }}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(GhostTest, AScriptedSessionStartsWithTheGhostOffWhateverTheSettingsSay) {
    support::WriteFile(data->Folder() + "settings.txt", "ghost = on\n");
    support::StartRunOver(data->Folder(), kCourse, kFrameMs);
    EXPECT_EQ(G().ghost, 0);
    // The player's own choice stays in the file.
    EXPECT_THAT(support::ReadFile(data->Folder() + "settings.txt"), ::testing::HasSubstr("ghost = on"));
}

TEST_F(GhostTest, AReplayBeingWatchedShowsNoGhost) {
    Start(true);
    KeepBest(kCourse, "normal", Straight());
    EXPECT_EQ(GhostFrames(40), 40) << "the run recorded raced the ghost";
    KeepQuitRun();
    std::string watched;
    for (const KeptReplay& kept : KeptReplays())
        if (!kept.best && !kept.head.finished) watched = kept.path;
    ASSERT_FALSE(watched.empty());
    std::string problem;
    ASSERT_TRUE(RequestPlayback(watched, false, &problem)) << problem;
    StartRun(kCourse);
    BeginRunLoop();
    int frames = 0, ghosts = 0;
    while (frames < 60 && ReplayWatched()) {
        bench::ApplyRide(frames);
        ++frames;
        if (!RunFrame()) break;
        ghosts += GhostDrawn() != nullptr;
    }
    EXPECT_GT(frames, 30) << "the replay played";
    EXPECT_EQ(ghosts, 0);
}

// The benchmarks' ride (speed, steering, jumps, grabs, uzi bursts) twice:
// once without a ghost, once racing a ghost made of the first ride itself,
// so the ghost rides inside the rider the whole way, in the line of fire.
TEST_F(GhostTest, ARideWithTheGhostIsTheRideWithoutItButForTheGhostsDraw) {
    constexpr int kFrames = 300;
    Start(false);
    std::vector<std::string> without;
    Ride(kFrames, [&](int) { without.push_back(FrameText()); });
    KeepQuitRun();
    ReplayFile ridden;
    std::string problem;
    for (const KeptReplay& kept : KeptReplays())
        if (!kept.best) {
            ASSERT_TRUE(LoadReplay(kept.path, &ridden, &problem)) << problem;
        }
    ASSERT_GE(ridden.poses.size(), 149u) << "fifteen a second";
    ridden.finished = true;
    eng::ResetForTests();

    Start(true);
    KeepReplay(ReplayText(ridden), ridden, true);
    std::vector<std::string> with;
    int shown = 0;
    float farthest = 0;
    Ride(kFrames, [&](int) {
        with.push_back(FrameText());
        if (const eng::ActorObject* ghost = GhostDrawn()) {
            ++shown;
            farthest = std::max(farthest, std::hypot(ghost->transform.position.x - G().riderX,
                                                     ghost->transform.position.z - G().riderZ));
        }
    });
    EXPECT_GT(shown, kFrames - 5);
    EXPECT_LT(farthest, 10) << "the ghost rode where the rider rides";
    ASSERT_EQ(with.size(), without.size());
    for (size_t f = 0; f < with.size(); ++f) {
        if (with[f] == without[f]) continue;
        size_t at = 0;
        while (at < with[f].size() && at < without[f].size() && with[f][at] == without[f][at]) ++at;
        size_t line = with[f].rfind('\n', at);
        line = line == std::string::npos ? 0 : line + 1;
        FAIL() << "the rides part at frame " << f << ":\n  with    " << with[f].substr(line, with[f].find('\n', at) - line)
               << "\n  without " << without[f].substr(line, without[f].find('\n', at) - line);
    }
}

}  // namespace
