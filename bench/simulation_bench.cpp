// The cost of the game's simulation: the whole run loop with the recording
// (headless) backend on a course, per run frame and per group of steps, and
// the allocations a run frame makes once the run has settled; and the cost
// of loading a course.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "world/world.h"
#include "game_boot.h"
#include "ride.h"
#include "step_groups.h"

namespace {

// The first second of a run (30 frames) fills the effect pools and wakes
// the first enemies; the frames after it are the steady state.
constexpr int kSettleFrames = 30;

std::vector<std::string> Courses() { return {"bluebird.lvl", "nightshift.lvl", "snowdrift.lvl", "whiteout.lvl", "widowmaker.lvl"}; }

int ride = 0;

// Frames timed per benchmark: 1500, or $FROSTRIKE_BENCH_FRAMES for a quick run.
int64_t RideFrames() {
    const char* env = std::getenv("FROSTRIKE_BENCH_FRAMES");
    long frames = env != nullptr ? std::strtol(env, nullptr, 10) : 0;
    return frames > 0 ? frames : 1500;
}

void BeginRide(const std::string& course) {
    bench::StartCourse(course);
    ride = 0;
    for (; ride < kSettleFrames; ++ride) {
        bench::ApplyRide(ride);
        bench::RunFrame();
    }
}

// Allocations of the benchmark's own ride (its list of actions), kept out of
// the game's figures.
uint64_t rideAllocations = 0, rideBytes = 0;

void NextFrame(bench::StepTimes* times = nullptr) {
    uint64_t before = bench::AllocationCount(), beforeBytes = bench::AllocatedBytes();
    bench::ApplyRide(ride++);
    rideAllocations += bench::AllocationCount() - before;
    rideBytes += bench::AllocatedBytes() - beforeBytes;
    if (!bench::RunFrame(times)) std::fprintf(stderr, "the ride left the run at frame %d\n", ride);
}

void WholeFrame(benchmark::State& state, std::string course) {
    BeginRide(course);
    uint64_t allocations = bench::AllocationCount(), bytes = bench::AllocatedBytes();
    rideAllocations = rideBytes = 0;
    for (auto _ : state) NextFrame();
    state.counters["allocs/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocationCount() - allocations - rideAllocations), benchmark::Counter::kAvgIterations);
    state.counters["bytes/frame"] = benchmark::Counter(
        static_cast<double>(bench::AllocatedBytes() - bytes - rideBytes), benchmark::Counter::kAvgIterations);
    state.counters["enemies"] = G().enemyCount;
}

void GroupOfSteps(benchmark::State& state, std::string course, bench::StepGroup group) {
    BeginRide(course);
    const FrameStepTable& steps = FrameSteps();
    for (auto _ : state) {
        bench::StepTimes times;
        NextFrame(&times);
        double ns = 0;
        for (size_t i = 0; i < steps.size(); ++i)
            for (int number : group.steps)
                if (steps[i].number == number) ns += times.ns[i];
        state.SetIterationTime(ns * 1e-9);
    }
}

// Which steps allocate in the steady state: one counter per step that does.
void AllocationsByStep(benchmark::State& state, std::string course) {
    BeginRide(course);
    bench::StepTimes times;
    times.countAllocations = bench::AllocationCount;
    for (auto _ : state) NextFrame(&times);
    const FrameStepTable& steps = FrameSteps();
    for (size_t i = 0; i < steps.size(); ++i)
        if (times.allocations[i] > 0)
            state.counters[std::to_string(steps[i].number)] =
                benchmark::Counter(static_cast<double>(times.allocations[i]), benchmark::Counter::kAvgIterations);
}

void LoadCourse(benchmark::State& state, std::string course) {
    auto& g = G();
    g.inMenu = false;
    for (auto _ : state) {
        g.levelFile = course;
        LoadLevel();
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::BootGame(bench::DataFolder(), bench::Display::kHeadless);

    // A fixed ride of 1500 frames after the first second, fresh each repetition.
    const std::string heaviest = "widowmaker.lvl";
    benchmark::RegisterBenchmark("sim/frame/widowmaker", WholeFrame, heaviest)
        ->Iterations(RideFrames())->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sim/frame/nightshift", WholeFrame, std::string("nightshift.lvl"))
        ->Iterations(RideFrames())->Unit(benchmark::kMicrosecond);
    for (const bench::StepGroup& group : bench::StepGroups())
        benchmark::RegisterBenchmark(("sim/group/" + std::string(group.name)).c_str(), GroupOfSteps, heaviest, group)
            ->Iterations(RideFrames())->UseManualTime()->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("sim/allocations-by-step/widowmaker", AllocationsByStep, heaviest)
        ->Iterations(RideFrames())->Unit(benchmark::kMicrosecond);
    // Each step on its own, for finding the step behind a slower group.
    for (const FrameStep& step : DefaultFrameSteps()) {
        if (step.run == nullptr) continue;
        char name[96];
        std::snprintf(name, sizeof name, "sim/step/%02d %s", step.number, step.name);
        benchmark::RegisterBenchmark(name, GroupOfSteps, heaviest, bench::StepGroup{step.name, {step.number}})
            ->Iterations(RideFrames())->UseManualTime()->Unit(benchmark::kMicrosecond);
    }
    for (const std::string& course : Courses())
        benchmark::RegisterBenchmark(("load/" + course).c_str(), LoadCourse, course)->Unit(benchmark::kMillisecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
