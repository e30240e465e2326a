#include "race/ghost.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/context.h"
#include "engine/math3d.h"
#include "state/game_state.h"
#include "race/replay_store.h"
#include "race/finish_line.h"
#include "race/results.h"

namespace {

// Enough to follow, not so much that it hides the course or the rider.
constexpr float kOpacity = 0.45f;
// Poses a fifteenth of a second apart are two frames apart at the model's
// pace; further apart than this they are a jump (a wrap, a new start), not
// a motion to blend.
constexpr float kLongestFrameBlend = 4;
constexpr float kTurn = 2 * eng::kPi;

struct Ghost {
    bool looked = false;  // this run's course has been looked for
    bool held = false;    // none this run
    std::vector<GhostPose> poses;
    // The model's name of each of the replay's animations.
    std::vector<std::string> animations;
};

Ghost& TheGhost() {
    static Ghost ghost;
    return ghost;
}

// The best run of this course at this difficulty, if there is one that
// belongs to the course as it is now.
void LookForBestRun(Ghost& ghost) {
    auto& g = G();
    ghost.looked = true;
    ghost.poses.clear();
    ghost.animations.clear();
    const std::string path = BestReplayPath(g.levelFile, DifficultyName(RaceDifficulty()));
    if (path.empty()) return;
    ReplayFile best;
    std::string problem;
    if (!LoadReplay(path, &best, &problem)) {
        eng::Warn("ghost: " + problem + "; this run has no ghost");
        return;
    }
    if (!best.finished || best.poses.empty()) return;
    // A pose of an animation the model lacks shows the model's first one.
    const std::vector<std::string> known = g.riderModel.AnimationNames();
    if (known.empty()) return;
    for (const std::string& name : best.animations)
        ghost.animations.push_back(std::find(known.begin(), known.end(), name) != known.end() ? name : known[0]);
    ghost.poses = std::move(best.poses);
}

// The rider's model once more, seen through, posed by hand only: its aim
// straight ahead, no flip, its animation standing still between poses.
ModelActor& GhostModel() {
    auto& g = G();
    if (!g.ghostModel.Exists()) {
        g.ghostModel = g.riderModel.Duplicate("ghost");
        g.ghostModel.SetOpacity(kOpacity);
        g.ghostModel.SetAnimationSpeed(0);
        const float rest[] = {180, 170, 160};
        for (int c = 0; c < 3 && c < g.ghostModel.BoneControllerCount(); ++c) g.ghostModel.SetBoneController(c, rest[c]);
        if (g.ghostModel.BoneControllerCount() > 4) g.ghostModel.SetBoneController(4, 0);
    }
    return g.ghostModel;
}

float Blend(float a, float b, float f) { return a + (b - a) * f; }

// The short way round from one heading to the other.
float BlendAngle(float a, float b, float f) {
    float turn = std::remainder(b - a, kTurn);
    return a + turn * f;
}

}  // namespace

void PrepareGhost() { TheGhost() = Ghost(); }

void HoldGhostBack() {
    TheGhost() = Ghost();
    TheGhost().held = true;
}

bool GhostPoseAt(const std::vector<GhostPose>& poses, float clock, GhostPose* pose) {
    if (poses.empty() || clock > poses.back().clock) return false;
    auto after = std::upper_bound(poses.begin(), poses.end(), clock,
                                  [](float c, const GhostPose& p) { return c < p.clock; });
    if (after == poses.begin() || after == poses.end()) {
        *pose = after == poses.begin() ? poses.front() : poses.back();
        return true;
    }
    const GhostPose& a = *(after - 1);
    const GhostPose& b = *after;
    const float f = b.clock > a.clock ? (clock - a.clock) / (b.clock - a.clock) : 0;
    *pose = a;
    pose->clock = clock;
    pose->x = Blend(a.x, b.x, f);
    pose->y = Blend(a.y, b.y, f);
    pose->z = Blend(a.z, b.z, f);
    pose->yaw = BlendAngle(a.yaw, b.yaw, f);
    if (a.animation == b.animation && std::fabs(b.frame - a.frame) <= kLongestFrameBlend)
        pose->frame = Blend(a.frame, b.frame, f);
    return true;
}

void DrawGhost() {
    auto& g = G();
    Ghost& ghost = TheGhost();
    if (g.ghost == 0 || ghost.held || g.raceFinished || !g.riderModel.Exists()) return;
    if (!ghost.looked) LookForBestRun(ghost);
    GhostPose pose;
    if (!GhostPoseAt(ghost.poses, RunClockSeconds() + RunClockStillToCount(), &pose)) return;
    ModelActor& model = GhostModel();
    const std::string& animation = ghost.animations[static_cast<size_t>(pose.animation)];
    if (model.GetAnimationName() != animation) model.SetAnimationByName(animation);
    model.SetCurrentFrame(pose.frame);
    model.SetPosition(pose.x, pose.y, pose.z);
    model.SetRotation(0, pose.yaw, 0);
    model.Render();
}
