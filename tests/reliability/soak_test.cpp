// Soak: every shipped course ridden headless under pseudo-random input
// (steering, jumps, grabs, firing, weapon switches, the camera wheel,
// pause/resume/restart/quit through the pause menu, F11 in and out, uneven
// frame times), several seeds. In every frame no Single of the record is NaN
// or infinite and every pool index is within its ring; the rider is over the
// map (a frame off it at most, before he is brought back to the course);
// resident memory stays flat after the first level is loaded.
//
// FROSTRIKE_SOAK_FRAMES (frames per course and seed, default 3000) and
// FROSTRIKE_SOAK_SEEDS ("1,2,3", default "1") make the long run:
//   FROSTRIKE_SOAK_FRAMES=100000 FROSTRIKE_SOAK_SEEDS=1,2 build/tests/reliability/reliability_tests
//     --gtest_filter='*Soak*'
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "frame/frame.h"
#include "world/world.h"
#include "record_checks.h"
#include "scratch_data.h"

namespace fs = std::filesystem;

namespace {

int64_t EnvNumber(const char* name, int64_t fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoll(text) : fallback;
}

std::vector<uint64_t> SoakSeeds() {
    std::vector<uint64_t> seeds;
    const char* text = std::getenv("FROSTRIKE_SOAK_SEEDS");
    std::stringstream list(text && *text ? text : "1");
    for (std::string item; std::getline(list, item, ',');)
        if (!item.empty()) seeds.push_back(std::stoull(item));
    return seeds;
}

#if defined(__SANITIZE_ADDRESS__)
#define FROSTRIKE_SOAK_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FROSTRIKE_SOAK_UNDER_ASAN 1
#endif
#endif
#ifdef FROSTRIKE_SOAK_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#endif

// What the game holds, in kilobytes: the resident set, or under
// AddressSanitizer the heap in use (its quarantine of freed blocks keeps
// the resident set growing for a long while, whatever the game does).
long ResidentKb() {
#ifdef FROSTRIKE_SOAK_UNDER_ASAN
    return static_cast<long>(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    long pages = 0, resident = 0;
    FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
#endif
}

struct SoakOver {};  // thrown from the frame hook when the course's frames are spent

// The rider may be seen off the map in the frame he leaves it; the next
// frame brings him back.
constexpr int kMostFramesOffTheMap = 1;

constexpr int kEscape = 1, kEnter = 28, kUp = 200, kDown = 208, kLeftArrow = 203, kRightArrow = 205, kF11 = 87;

// One player's worth of random hands: holds and releases the riding keys,
// moves the mouse, fires, switches weapons, now and then pauses (and picks
// something in the pause menu) or freezes the scene.
class RandomPlayer {
public:
    // The frozen scene shows nothing over the world but the credits picture.
    static bool InFrozenScene() {
        const auto& draws = eng::LastFrame().draws;
        return draws.size() == 1 && draws[0].texture == "credits";
    }

    explicit RandomPlayer(uint64_t seed) : random_(seed) {}

    void Act() {
        const auto& g = G();
        const int riding[] = {g.keyJump, g.keySpeed, g.keyLeft, g.keyRight, g.keyCrail, g.keyIndy,
                              g.keyMethod, g.keyIguana, g.keyNuclear, g.keyTail, g.keySong};
        if (Chance(0.15)) Toggle(riding[Pick(std::size(riding))]);
        if (Chance(0.3)) eng::ScriptMouseMove(Between(-40, 40), Between(-25, 25));
        if (Chance(0.08)) Toggle(-1);  // fire
        if (Chance(0.01)) Tap(-2);     // weapon switch
        if (Chance(0.02)) eng::ScriptWheel(Between(-240, 240));
        // Pause, or back out of a menu; but Escape in the frozen scene ends the
        // program, which no player of a soak does.
        bool freezing = Chance(0.002);
        if (freezing) Tap(kF11);  // the frozen scene, in and out
        if (!freezing && !InFrozenScene() && Chance(0.004)) Tap(kEscape);
        // Menu hands: arrows and Enter do nothing in a run.
        if (Chance(0.03)) Tap(kUp);
        if (Chance(0.03)) Tap(kDown);
        if (Chance(0.01)) Tap(kLeftArrow);
        if (Chance(0.01)) Tap(kRightArrow);
        if (Chance(0.01)) Tap(kEnter);
        if (Chance(0.01)) eng::SetScriptFrameMs(Between(5, 120));
        ReleaseTaps();
    }

    void LetGo() {
        for (int code : held_) Set(code, false);
        held_.clear();
        ReleaseTaps();
        for (int code : tapped_) Set(code, false);
        tapped_.clear();
    }

private:
    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(random_) < p; }
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

    // Negative codes are mouse buttons 1 and 2.
    static void Set(int code, bool down) {
        if (code < 0)
            eng::ScriptButton(-code, down);
        else
            eng::ScriptKey(code, down);
    }
    void Toggle(int code) {
        auto at = std::find(held_.begin(), held_.end(), code);
        if (at == held_.end()) {
            held_.push_back(code);
            Set(code, true);
        } else {
            held_.erase(at);
            Set(code, false);
        }
    }
    // A tap is down for one frame and up the next.
    void Tap(int code) {
        Set(code, true);
        pendingUp_.push_back(code);
    }
    void ReleaseTaps() {
        for (int code : tapped_) Set(code, false);
        tapped_.swap(pendingUp_);
        pendingUp_.clear();
    }

    std::mt19937_64 random_;
    std::vector<int> held_, tapped_, pendingUp_;
};

std::vector<std::string> ShippedCourses() {
    std::vector<std::string> courses;
    for (const auto& entry : fs::directory_iterator(GeneratedDataFolder() + "Levels"))
        if (entry.path().extension() == ".lvl") courses.push_back(entry.path().filename().string());
    std::sort(courses.begin(), courses.end());
    return courses;
}

// The program ending in the middle of a soak (QuitGame exits with status 0)
// must not pass for a finished test.
bool soakRunning = false;
void FailOnExit() {
    if (!soakRunning) return;
    std::fprintf(stderr, "soak: the program ended in the middle of the soak\n");
    std::fflush(stderr);
    _exit(1);
}

class Soak : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        static bool registered = (std::atexit(FailOnExit), true);
        (void)registered;
        soakRunning = true;
    }
    void TearDown() override { soakRunning = false; }
};

TEST_P(Soak, RandomRidingKeepsTheRecordFiniteThePoolsInTheirRingsAndMemoryFlat) {
    const std::string course = GetParam();
    const int64_t framesPerSeed = EnvNumber("FROSTRIKE_SOAK_FRAMES", 3000);
    const long allowedGrowthKb = EnvNumber("FROSTRIKE_SOAK_GROWTH_KB", 24 * 1024);
    ScratchData data("soak-" + course);
    StartGameOver(data.Folder());

    long baselineKb = 0, peakKb = 0;
    int64_t totalFrames = 0;
    for (uint64_t seed : SoakSeeds()) {
        SeedRnd(seed);
        RandomPlayer player(seed);
        int64_t frames = 0, runs = 0;
        int framesOffTheMap = 0;
        std::string failure;
        eng::SetFrameHook([&] {
            ++frames;
            ++totalFrames;
            std::vector<std::string> bad = NonFiniteSingles(G());
            if (!bad.empty()) failure = "not finite: " + FirstFew(bad);
            bad = PoolIndicesOutsideRings(G());
            if (!bad.empty()) failure = "outside its ring: " + FirstFew(bad);
            const auto& g = G();
            const bool offTheMap = !g.inMenu && g.terrain.Exists() && !g.terrain.Contains(g.riderX, g.riderZ);
            framesOffTheMap = offTheMap ? framesOffTheMap + 1 : 0;
            if (framesOffTheMap > kMostFramesOffTheMap)
                failure = "the rider is off the map at x " + std::to_string(g.riderX) + ", z " + std::to_string(g.riderZ) +
                          " for " + std::to_string(framesOffTheMap) + " frames";
            if (!failure.empty()) throw SoakOver{};
            // The first level is loaded and the run has warmed up.
            if (totalFrames == std::min<int64_t>(100, framesPerSeed / 2)) baselineKb = ResidentKb();
            if (totalFrames % 100 == 0) peakKb = std::max(peakKb, ResidentKb());
            if (frames >= framesPerSeed) throw SoakOver{};
            player.Act();
        });
        try {
            for (;;) {
                auto& g = G();
                g.levelFile = course;
                g.inMenu = false;
                ResetRun();
                LoadLevel();
                ++runs;
                RunGameLoop();  // until Quit in the pause menu
                player.LetGo();
                LoadLevel();  // the menu level, as after every run
            }
        } catch (const SoakOver&) {
        }
        eng::SetFrameHook(nullptr);
        player.LetGo();
        ASSERT_EQ(failure, "") << course << ", seed " << seed << ", frame " << frames << " of run " << runs << " ("
                               << G().currentAnim << ")";
        EXPECT_GE(frames, framesPerSeed) << course << ", seed " << seed;
    }
    peakKb = std::max(peakKb, ResidentKb());
    std::printf("soak %s: %lld frames; resident %ld kB after the first load, at most %ld kB\n", course.c_str(),
                static_cast<long long>(totalFrames), baselineKb, peakKb);
    if (baselineKb > 0) {
        EXPECT_LE(peakKb - baselineKb, allowedGrowthKb)
            << course << ": resident memory grew from " << baselineKb << " kB to " << peakKb << " kB";
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, Soak, ::testing::ValuesIn(ShippedCourses()),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

}  // namespace
