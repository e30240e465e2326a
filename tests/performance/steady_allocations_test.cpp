// Once a run has settled (its first second fills the effect pools and wakes
// the first enemies), a run frame allocates nothing: the pools, the enemy
// sets and the frame's records are made before and reused. The ride is a
// busy one in the real frame loop over the generated data folder: speed held,
// steering from side to side, jumps with grabs, uzi bursts and the aim
// swinging over the slope, through a crash and back to speed.
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "alloc_counter.h"
#include "engine/context.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "scratch_data.h"

namespace {

constexpr int kSettleFrames = 30;
constexpr int kCountedFrames = 600;
constexpr int kSpeed = 42, kLeft = 203, kRight = 205, kJump = 57, kGrab = 44, kFire = 1;

struct RideOver {};

// The allocations of each step of the frame table, counted by wrapping its
// procedure, so a failure names the step that allocates.
std::array<void (*)(), kStepRunPauseMenu> originalSteps{};
std::array<uint64_t, kStepRunPauseMenu> stepAllocations{};

template <size_t I>
void CountedStep() {
    uint64_t before = bench::AllocationCount();
    originalSteps[I]();
    stepAllocations[I] += bench::AllocationCount() - before;
}

template <size_t... I>
void WrapSteps(std::index_sequence<I...>) {
    FrameStepTable& steps = FrameSteps();
    ((originalSteps[I] = steps[I].run, steps[I].run = steps[I].run ? &CountedStep<I> : nullptr), ...);
}

// The input for run frame `f`; only the scripted input's own calls, which keep no record.
void Ride(int f) {
    if (f == 0) eng::ScriptKey(kSpeed, true);
    switch (f % 90) {
        case 0: eng::ScriptKey(kLeft, true); break;
        case 30: eng::ScriptKey(kLeft, false); break;
        case 45: eng::ScriptKey(kRight, true); break;
        case 75: eng::ScriptKey(kRight, false); break;
    }
    switch (f % 120) {
        case 60: eng::ScriptKey(kJump, true); break;
        case 75: eng::ScriptKey(kJump, false); break;
        case 80: eng::ScriptKey(kGrab, true); break;
        case 92: eng::ScriptKey(kGrab, false); break;
    }
    if (f % 60 == 10) eng::ScriptButton(kFire, true);
    if (f % 60 == 30) eng::ScriptButton(kFire, false);
    if (f % 3 == 0) eng::ScriptMouseMove((f / 45) % 2 == 0 ? 6 : -6, (f / 90) % 2 == 0 ? 1 : -1);
    // Kept alive and supplied, so the ride never stops at a death screen or an empty gun.
    auto& g = G();
    g.health = 1;
    g.weaponReserve(0) = g.weaponMaxReserve(0);
    g.weaponReserve(1) = g.weaponMaxReserve(1);
}

class SteadyRun : public ::testing::TestWithParam<std::string> {};

TEST_P(SteadyRun, AllocatesNothingAfterTheFirstSecond) {
    const std::string course = GetParam();
    ScratchData data("steady-" + course);
    StartRunOver(data.Folder(), course, 1000.0 / 30);
    auto& g = G();
    WrapSteps(std::make_index_sequence<kStepRunPauseMenu>{});
    stepAllocations.fill(0);

    int frame = 0;
    uint64_t settled = 0, total = 0;
    std::array<uint64_t, kStepRunPauseMenu> stepsSettled{};
    float lastX = g.riderX, lastZ = g.riderZ, travelled = 0, lastShot = 0;
    int shots = 0;
    Ride(0);
    eng::SetFrameHook([&] {
        ++frame;
        travelled += std::hypot(g.riderX - lastX, g.riderZ - lastZ);
        lastX = g.riderX, lastZ = g.riderZ;
        if (g.playerShotTime != lastShot) {
            lastShot = g.playerShotTime;
            ++shots;
        }
        if (frame == kSettleFrames) {
            settled = bench::AllocationCount();
            stepsSettled = stepAllocations;
            travelled = 0;
            shots = 0;
        }
        if (frame == kSettleFrames + kCountedFrames) {
            total = bench::AllocationCount() - settled;
            throw RideOver{};
        }
        Ride(frame);
    });
    try {
        RunGameLoop();
    } catch (const RideOver&) {
    }
    eng::SetFrameHook(nullptr);
    FrameSteps() = DefaultFrameSteps();

    ASSERT_EQ(frame, kSettleFrames + kCountedFrames) << "the ride left the run at frame " << frame;
    EXPECT_GT(travelled, 500) << "the rider rode on";
    EXPECT_GT(shots, 5) << "the rider fired";
    EXPECT_GT(g.enemyCount, 0);
    std::string byStep;
    for (size_t i = 0; i < stepAllocations.size(); ++i)
        if (stepAllocations[i] != stepsSettled[i])
            byStep += " " + std::string(DefaultFrameSteps()[i].name) + ": " +
                      std::to_string(stepAllocations[i] - stepsSettled[i]) + ";";
    EXPECT_EQ(total, 0u) << kCountedFrames << " run frames of " << course << " allocated; by step:" << byStep;
}

INSTANTIATE_TEST_SUITE_P(Courses, SteadyRun, ::testing::Values("widowmaker.lvl", "nightshift.lvl"),
                         [](const auto& info) { return info.param.substr(0, info.param.find('.')); });

}  // namespace
