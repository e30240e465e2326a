#include "race/run_replay.h"

#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>

#include "enemies/enemies.h"
#include "engine/context.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"
#include "state/quoted_text.h"
#include "race/replay_store.h"
#include "state/state_fields.h"
#include "race/ghost.h"
#include "race/results.h"
#include "rider/rider.h"

namespace {

constexpr int kKeyEscape = 1;
// The ghost is drawn from poses this far apart on the run clock.
constexpr float kPoseStep = 1.0f / 15;
constexpr float kPoseSlack = 1e-3f;
// A recording's hook lines, room made once: about twenty minutes of play.
constexpr size_t kHookRoom = 1u << 20;
constexpr size_t kPoseRoom = 20000;
// A replay run out inside a waiting loop (a menu it no longer steers) is
// given up after this many hooks.
constexpr int kHooksPastTheEnd = 600;

// The fields a replay leaves alone (engine objects are never carried).
constexpr const char* kNotCarried[] = {
    // files and folders of this machine, and what the program counts of them
    "dataPath", "levelFile", "loadingMessage", "screenshotCounter", "savedMusicFolder",
    // the player's sound and music, which no ride depends on
    "effectsVolume", "musicVolume", "effectsPercent", "musicPercent", "musicChangeTime", "musicTrack",
    "musicFailedLoads",
    // whether the watcher races a ghost: a replay shows none
    "ghost",
    // the run's own number: a new run is told by it
    "runSerial",
    // the level as its file gives it
    "levelMapName", "lightLevel", "skyType", "levelHasSnowfall", "sunLight", "treeCount", "iceCount", "fenceCount",
    "floodlightCount", "snowMachineCount", "dangerSignCount", "enemyCount", "bannerCount", "pathNodeCount",
    "enemyStartX", "enemyStartY", "enemyStartZ", "enemyWeapon", "treeX", "treeY", "treeZ", "treeKind", "iceTop",
    "iceMinX", "iceMaxX", "iceMinZ", "iceMaxZ", "fenceX1", "fenceY1", "fenceZ1", "fenceX2", "fenceY2", "fenceZ2",
    "fenceRepeat", "fenceKind", "snowMachineX", "snowMachineY", "snowMachineZ", "snowMachineAngle", "dangerSignX",
    "dangerSignY", "dangerSignZ", "floodlightX", "floodlightY", "floodlightZ", "floodlightAngle", "bannerX",
    "bannerY", "bannerZ", "bannerAngle", "bannerPicture", "bannerEndAX", "bannerEndAZ", "bannerEndBX",
    "bannerEndBZ", "pathNodeX", "pathNodeZ", "pathNodeHeading", "startX", "startY", "startZ", "startHeading",
    "finishCount", "finishX", "finishY", "finishZ", "finishHeading", "finishWidth",
};

struct Recorder {
    bool active = false;
    ReplayFile head;
    std::string hooks;  // the hook lines
    size_t hookCount = 0;
    bool haveAdvance = false;
    double advanceMs = 0;
    ReplayHook scratch;
    int posesDue = 0;  // the poses the run clock has come to, on its grid of kPoseStep
    // The run just kept, for Replay on the results.
    std::string lastText;
};

struct Player {
    bool pending = false, active = false, leave = false;
    AfterPlayback back = AfterPlayback::kMainMenu;
    ReplayFile replay;
    size_t next = 0;
    double advanceMs = 0;
    int pastTheEnd = 0;
    // The record as it was before the replay began, put back after it.
    std::vector<std::string> before;
};

struct Replays {
    int32_t seenRun = -1;
    uint64_t levelSeed = 0;
    uint64_t levelCheck = 0;
    Recorder recorder;
    Player player;
};

Replays& R() {
    static Replays replays;
    return replays;
}

// The rider's model and the eight actors of each enemy set, in one order.
template <class Visit>
void ForEachRunActor(Visit visit) {
    auto& g = G();
    visit(static_cast<ActorBase&>(g.riderModel));
    for (int k = 1; k <= 2; ++k) ForEachSetActor(k, [&](Actor& a) { visit(static_cast<ActorBase&>(a)); });
}

// The models stand as the first frame's steps expect to find them, placed
// where the record says, whatever the run before left: the rider posed at
// its position, the enemy sets on the records they show, the camera behind.
void PlaceRunActors() {
    auto& g = G();
    if (g.riderModel.Exists()) PoseRider(FlipBone::kIfTheModelHasIt);
    for (int k = 1; k <= 2; ++k) {
        if (!SetIsPlaced(k)) continue;
        PlaceSetAtRecord(k, g.setEnemy(k));
        ForEachSetActor(k, [](Actor& a) {
            if (a.Exists()) a.SetRotation(0, 0, 0);
        });
    }
}

void TakeActors(ReplayFile* head) {
    size_t i = 0;
    ForEachRunActor([&](ActorBase& a) {
        ReplayFile::ActorStart& s = head->actors[i++];
        s = ReplayFile::ActorStart();
        if (!a.Exists()) return;
        s.animation = a.GetAnimationName();
        s.frame = a.GetCurrentFrame();
        s.speed = a.GetAnimationSpeed();
    });
}

void PutActors(const ReplayFile& replay) {
    size_t i = 0;
    ForEachRunActor([&](ActorBase& a) {
        const ReplayFile::ActorStart& s = replay.actors[i++];
        if (!a.Exists()) return;
        if (!s.animation.empty() && s.animation != a.GetAnimationName()) a.SetAnimationByName(s.animation);
        a.SetCurrentFrame(s.frame);
        a.SetAnimationSpeed(s.speed);
    });
}

void ApplyLines(const std::vector<std::string>& lines) {
    auto& g = G();
    ZeroRecordFields(g, ReplayCarries);
    for (const std::string& line : lines) {
        std::string error;
        if (!ApplyRecordLine(g, line, ReplayCarries, &error)) eng::Warn("replay: " + error);
    }
}

void StartRecording() {
    auto& g = G();
    Recorder& r = R().recorder;
    r.active = true;
    r.head = ReplayFile();
    r.head.level = g.levelFile;
    r.head.levelCheck = R().levelCheck;
    r.head.levelSeed = R().levelSeed;
    r.head.difficulty = DifficultyName(RaceDifficulty());
    r.head.clock = eng::TimeOfDay();
    TakeActors(&r.head);
    DiffInput(eng::InputState(), eng::GameInput(), &r.head.input);
    std::vector<std::string> leftOut;
    r.head.state = RecordLines(g, ReplayCarries, &leftOut);
    for (const std::string& field : leftOut) eng::Warn("replay: " + field + " cannot be written; the run's replay may go astray");
    r.head.runSeed = NewSeed();
    SeedRnd(r.head.runSeed);
    r.hooks.clear();
    r.hooks.reserve(kHookRoom);
    r.scratch.keys.reserve(256);
    r.hookCount = 0;
    r.haveAdvance = false;
    r.head.poses.clear();
    r.head.poses.reserve(kPoseRoom);
    r.head.animations.clear();
    if (g.riderModel.Exists()) r.head.animations = g.riderModel.AnimationNames();
    if (r.head.animations.empty()) r.head.animations.push_back("MainGoing");
    r.posesDue = 0;
    PlaceRunActors();
    PrepareGhost();
}

void StartPlayback() {
    auto& g = G();
    Player& p = R().player;
    p.pending = false;
    p.active = true;
    p.leave = false;
    p.next = 0;
    p.pastTheEnd = 0;
    R().recorder.active = false;
    HoldGhostBack();
    if (p.before.empty()) {
        std::vector<std::string> leftOut;
        p.before = RecordLines(g, ReplayCarries, &leftOut);
    }
    ApplyLines(p.replay.state);
    eng::SetClock(p.replay.clock);
    SeedRnd(p.replay.runSeed);
    PutActors(p.replay);
    PlaceRunActors();
    eng::InputState& input = eng::GameInput();
    input = eng::InputState();
    ApplyInput(p.replay.input, &input);
}

// The model's animations are listed as the recording starts, so that a
// frame of the run only looks a name up.
int AnimationIndex(const ReplayFile& head, const std::string& name) {
    for (size_t i = 0; i < head.animations.size(); ++i)
        if (head.animations[i] == name) return static_cast<int>(i);
    return 0;
}

void RecordPose(Recorder& r) {
    auto& g = G();
    float clock = g.clockMinutes * 60 + g.clockSeconds;
    // A frame's clock lands on the grid give or take its rounding: a frame of
    // a thirtieth of a second takes a pose every other frame.
    if (clock + kPoseSlack < static_cast<float>(r.posesDue) * kPoseStep || !g.riderModel.Exists() ||
        r.head.poses.size() >= kPoseRoom)
        return;
    r.posesDue = static_cast<int>((clock + kPoseSlack) / kPoseStep) + 1;
    Vector turn = g.riderModel.GetRotation();
    int animation = AnimationIndex(r.head, g.currentAnim);
    r.head.poses.push_back({clock, g.riderX, g.riderY, g.riderZ, turn.y, static_cast<int16_t>(animation),
                            g.riderModel.GetCurrentFrame()});
}

void RecordHook() {
    Recorder& r = R().recorder;
    eng::HookTiming t = eng::PendingHookTiming();
    ReplayHook& h = r.scratch;
    DiffInput(eng::InputBeforeHook(), eng::GameInput(), &h);
    h.newAdvance = !r.haveAdvance || t.advanceMs != r.advanceMs;
    h.advanceMs = t.advanceMs;
    r.haveAdvance = true;
    r.advanceMs = t.advanceMs;
    h.ownFrame = t.presented && t.frameMs != t.advanceMs;
    h.frameMs = t.frameMs;
    AppendHookLine(h, &r.hooks);
    ++r.hookCount;
    if (t.presented) RecordPose(r);
}

void PlayHook() {
    Player& p = R().player;
    eng::InputState& input = eng::GameInput();
    input = eng::InputBeforeHook();  // the devices have no say
    if (!eng::GetConfig().scripted && eng::Input().keys[kKeyEscape]) p.leave = true;
    if (p.next >= p.replay.hooks.size()) {
        // Run out inside a loop of its own: nothing held, and in the end let go.
        input = eng::InputState();
        if (++p.pastTheEnd > kHooksPastTheEnd) {
            if (eng::GetConfig().backend == eng::BackendKind::kHeadless)
                eng::Fatal("replay: the run went on past its replay's end inside a menu");
            p.leave = true;
        }
        return;
    }
    const ReplayHook& h = p.replay.hooks[p.next++];
    if (h.newAdvance) p.advanceMs = h.advanceMs;
    eng::SetHookTiming(p.advanceMs, h.ownFrame ? h.frameMs : p.advanceMs);
    ApplyInput(h, &input);
}

void AtHook() {
    Replays& r = R();
    if (r.player.active) {
        PlayHook();
    } else if (r.recorder.active) {
        RecordHook();
    }
}

std::string RecordingText(Recorder& r) {
    return ReplayHeadText(r.head) + "hooks " + std::to_string(r.hookCount) + "\n" + r.hooks + ReplayTailText(r.head);
}

void KeepRecording(bool finished, bool bestTime) {
    auto& g = G();
    Recorder& r = R().recorder;
    if (!r.active) return;
    r.active = false;
    r.head.finished = finished;
    r.head.time = finished ? g.finishTime : 0;
    r.head.date = LocalTimeText("%Y-%m-%d %H:%M:%S");
    r.lastText = RecordingText(r);
    KeepReplay(r.lastText, r.head, finished && bestTime);
}

}  // namespace

bool ReplayCarries(const char* field) {
    for (const char* name : kNotCarried)
        if (std::strcmp(field, name) == 0) return false;
    return true;
}

void InstallReplays() {
    R() = Replays();
    eng::SetFrameInputHook(AtHook);
}

uint64_t SeedForCourseLoad() {
    Replays& r = R();
    r.levelSeed = r.player.pending ? r.player.replay.levelSeed : NewSeed();
    return r.levelSeed;
}

void NoteCourseLoaded() {
    Replays& r = R();
    uint64_t check = 0;
    r.levelCheck = CurrentLevelCheck(G().levelFile, &check) ? check : 0;
}

void NoteRunStart() {
    auto& g = G();
    Replays& r = R();
    if (g.runSerial == r.seenRun || g.menuChoice == kPauseQuit) return;
    r.seenRun = g.runSerial;
    if (r.player.active) {
        // A new run while watching: the replay has gone astray.
        r.player.leave = true;
        return;
    }
    if (r.player.pending) {
        StartPlayback();
    } else {
        StartRecording();
    }
}

bool PlaybackOver() {
    const Player& p = R().player;
    return p.active && (p.leave || p.next >= p.replay.hooks.size() || G().menuChoice == kPauseQuit);
}

AfterPlayback StopPlayback() {
    auto& g = G();
    Player& p = R().player;
    p.active = false;
    ApplyLines(p.before);
    p.before.clear();
    R().seenRun = g.runSerial;
    switch (p.back) {
        case AfterPlayback::kResults:
            g.menuChoice = 0;
            break;
        case AfterPlayback::kQuit:
            break;
        case AfterPlayback::kMainMenu:
            ResetRun();
            R().seenRun = g.runSerial;
            g.levelFile = kMenuLevelFile;
            g.menuChoice = kPauseQuit;
            break;
    }
    return p.back;
}

bool RecordedRunLeft() { return R().recorder.active && G().menuChoice == kPauseQuit; }

void KeepQuitRun() { KeepRecording(false, false); }

void KeepFinishedRun(bool bestTime) { KeepRecording(true, bestTime); }

bool WatchLastRun() {
    Replays& r = R();
    if (r.recorder.lastText.empty()) return false;
    std::string problem;
    if (!ReadReplayText(r.recorder.lastText, "the run just finished", &r.player.replay, &problem)) {
        eng::Warn("replay: " + problem);
        return false;
    }
    std::vector<std::string> leftOut;
    r.player.before = RecordLines(G(), ReplayCarries, &leftOut);
    r.player.pending = true;
    r.player.back = AfterPlayback::kResults;
    return true;
}

bool RequestPlayback(const std::string& path, bool thenQuit, std::string* problem) {
    Replays& r = R();
    ReplayFile replay;
    if (!LoadReplay(path, &replay, problem)) return false;
    r.player.replay = std::move(replay);
    r.player.before.clear();
    r.player.pending = true;
    r.player.back = thenQuit ? AfterPlayback::kQuit : AfterPlayback::kMainMenu;
    G().levelFile = r.player.replay.level;
    return true;
}

bool ReplayPlaying() { return R().player.active || R().player.pending; }

bool ReplayWatched() { return R().player.active; }

void ForgetReplays() {
    R() = Replays();
    PrepareGhost();
}
