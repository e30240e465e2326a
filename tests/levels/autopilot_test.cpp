// Every shipped course ridden from the start to the run-out by the autopilot,
// in the real frame loop over the generated data folder: left and right toward
// the next path node, the speed control to push off, nothing else. A course
// whose shape throws a rider steering down its middle onto a bank (a return
// to the course), or that cannot be ridden to the finish in a few minutes of
// game time, fails. On the way the rider passes the finish gate, which stops
// the run clock at the crossing.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "autopilot.h"
#include "engine/context.h"
#include "engine/math3d.h"
#include "state/game_state.h"
#include "frame/frame.h"
#include "designer/seed_course.h"
#include "scratch_data.h"
#include "seed_sample.h"
#include "world/level_overview.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrameMs = 33.333;
constexpr int64_t kMostFrames = 5 * 60 * 30;  // five minutes of game time
constexpr int kFinishPicture = 3;
// The run-out starts this far past the finish banner.
constexpr float kRunOutPastFinish = 100;
// The board moves at most 12 units a frame and a collision throws it back 10.
constexpr float kMostStepInAFrame = 60;
constexpr float kFullHealth = 1;
// The widest course floor reaches 440 either side of the line through its
// path nodes, and its banks rise within 60 more: a rider on the ground farther
// out has got over a bank.
constexpr float kBeyondTheBanks = 500;
// The level list's time for a course is a good rider's; riding the line
// without a trick, the autopilot is one.
constexpr double kTimeLeeway = 0.2;
// The floor's edges stand under 30 above its middle and the banks' tops at
// least 130: a rider on the ground higher than this has got up a bank.
constexpr float kBankAboveTheFloor = 100;

struct RideOver {};  // thrown from the frame hook to end the run

// The path node the rider stands nearest: after a return to the course, the
// one he was set down on.
int NodeUnderRider() {
    const auto& g = G();
    int best = 1;
    for (int n = 2; n <= g.pathNodeCount; ++n)
        if (std::hypot(g.pathNodes(n).x - g.riderX, g.pathNodes(n).z - g.riderZ) <
            std::hypot(g.pathNodes(best).x - g.riderX, g.pathNodes(best).z - g.riderZ))
            best = n;
    return best;
}

std::vector<std::string> ShippedCourses() {
    std::vector<std::string> courses;
    for (const auto& entry : fs::directory_iterator(GeneratedDataFolder() + "Levels"))
        if (entry.path().extension() == ".lvl") courses.push_back(entry.path().filename().string());
    std::sort(courses.begin(), courses.end());
    return courses;
}

float FinishZ() {
    const auto& g = G();
    float z = -1;
    for (int i = 1; i <= g.bannerCount; ++i)
        if (g.banners(i).picture == kFinishPicture) z = std::max(z, g.banners(i).z);
    return z;
}

// What happened on the way down.
struct Ride {
    int64_t frames = 0;
    int64_t runOutFrame = -1;  // the frame the rider passed into the run-out
    int64_t stopFrame = -1;    // the frame it came to a stand there
    int64_t finishFrame = -1;  // the frame it passed the finish gate
    float clockBefore = 0, clockAfter = 0, finishTime = 0;  // the run clock about the crossing
    std::vector<std::string> wipeouts;  // where each crash began
    float widestMiss = 0;  // farthest from the line through the nodes on the ground
    float healthLost = 0;
    std::string failure;
};

std::string Where() {
    const auto& g = G();
    std::ostringstream s;
    s << "at x " << g.riderX << " z " << g.riderZ << " (" << g.currentAnim << ", speed " << g.speed << ", Slope "
      << g.Slope << (g.airborne ? ", airborne" : "") << (g.onIce ? ", on ice" : "") << ")";
    return s.str();
}

// A course to ride: a shipped level by its file name, or a seed and a grade
// whose course is designed and written as the game writes a player's, into a
// levels folder of the test's own, and ridden by its whole path.
struct CourseToRide {
    std::string file, seed;
    int grade = 0;
    std::string Label() const {
        if (seed.empty()) return fs::path(file).stem().string();
        std::string label = "seed_";
        for (char c : seed) label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return label + "_" + std::to_string(grade);
    }
};

std::vector<CourseToRide> CoursesToRide() {
    std::vector<CourseToRide> courses;
    for (const std::string& f : ShippedCourses()) courses.push_back({f, "", 0});
    for (const auto& [seed, grade] : SampleSeeds()) courses.push_back({"", seed, grade});
    return courses;
}

// Writes the seed's course beside the scratch data folder; its level's whole path.
std::string WriteSeedCourse(const CourseToRide& c, const std::string& folder) {
    std::string level;
    for (const designer::CourseFile& f : designer::DesignSeedCourse(c.seed, c.grade)) {
        fs::path path = fs::path(folder) / "Player" / f.path;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.bytes.data()),
                                                    static_cast<std::streamsize>(f.bytes.size()));
        if (level.empty()) level = path.string();
    }
    return level;
}

class CourseAutopilot : public ::testing::TestWithParam<CourseToRide> {};

TEST_P(CourseAutopilot, RidesFromTheStartToTheRunOutWithoutAReturnToTheCourse) {
    ScratchData data("autopilot-" + GetParam().Label());
    const std::string course = GetParam().seed.empty() ? GetParam().file : WriteSeedCourse(GetParam(), data.Folder());
    StartRunOver(data.Folder(), course, kFrameMs);
    auto& g = G();
    const float finishZ = FinishZ();
    ASSERT_GT(finishZ, g.startZ) << course << " has no finish banner down the course";
    ASSERT_GT(g.pathNodeCount, 1);
    ASSERT_EQ(g.finishCount, 1) << course << " has no finish gate";
    ASSERT_GT(g.finishZ, finishZ) << "the gate stands past the finish banners";

    Autopilot pilot;
    Ride ride;
    const float returnedAt = g.returnStartTime;
    float lastX = g.riderX, lastZ = g.riderZ;
    bool wasWipedOut = false;
    eng::SetFrameHook([&] {
        ++ride.frames;
        if (g.returnStartTime != returnedAt) {
            ride.failure = "returned to the course near node " + std::to_string(NodeUnderRider()) + " while steering for node " +
                           std::to_string(pilot.NextNode());
            throw RideOver{};
        }
        if (std::hypot(g.riderX - lastX, g.riderZ - lastZ) > kMostStepInAFrame) {
            ride.failure = "the rider jumped from x " + std::to_string(lastX) + " z " + std::to_string(lastZ);
            throw RideOver{};
        }
        lastX = g.riderX, lastZ = g.riderZ;
        if (!g.airborne)
            ride.widestMiss = std::max(ride.widestMiss, std::fabs(g.riderX - PathLineX(g.riderZ)));
        if (g.wipedOut && !wasWipedOut) ride.wipeouts.push_back("frame " + std::to_string(ride.frames) + " " + Where());
        wasWipedOut = g.wipedOut;
        // The rider neither fires back nor dodges, so what the guards' shots
        // cost says nothing of the course's shape: it is noted and healed
        // instead of ending the ride.
        ride.healthLost += std::max(0.0f, kFullHealth - g.health);
        g.health = kFullHealth;

        if (ride.finishFrame < 0) {
            float clock = g.clockMinutes * 60 + g.clockSeconds;
            if (g.raceFinished) {
                ride.finishFrame = ride.frames;
                ride.finishTime = g.finishTime;
                ride.clockAfter = clock;
                // Past the gate the course is ridden on as before: the
                // results and the hands let go are the race's, not the course's.
                g.finishCount = 0;
                g.raceFinished = false;
            } else {
                ride.clockBefore = clock;
            }
        }
        if (ride.runOutFrame < 0 && g.riderZ > finishZ + kRunOutPastFinish) ride.runOutFrame = ride.frames;
        // The run-out climbs: there the rider comes to a stand.
        if (ride.runOutFrame >= 0 && g.speed <= 0 && !g.airborne && !g.wipedOut) {
            ride.stopFrame = ride.frames;
            throw RideOver{};
        }
        if (ride.frames >= kMostFrames) {
            ride.failure = "still riding after " + std::to_string(ride.frames) + " frames";
            throw RideOver{};
        }
        pilot.Steer();
    });
    try {
        RunGameLoop();
    } catch (const RideOver&) {
    }
    eng::SetFrameHook(nullptr);
    pilot.LetGo();

    std::printf("%s: finished in %.2f s, the run-out after %.1f s of game time (frame %lld), at a stand after %.1f s (frame %lld); "
                "%zu wipeouts; at most %.0f units off the line on the ground; %.2f health lost\n",
                course.c_str(), ride.finishTime, ride.runOutFrame * kFrameMs / 1000, static_cast<long long>(ride.runOutFrame),
                ride.stopFrame * kFrameMs / 1000, static_cast<long long>(ride.stopFrame), ride.wipeouts.size(),
                ride.widestMiss, ride.healthLost);
    EXPECT_EQ(ride.failure, "") << course << ", frame " << ride.frames << ", " << Where();
    EXPECT_GE(ride.finishFrame, 0) << course << ": the finish gate never stopped the clock";
    EXPECT_LT(ride.finishFrame, ride.runOutFrame) << course << ": the gate stands before the run-out";
    // Stopped within the frame of the crossing, and shown as stopped.
    EXPECT_GE(ride.finishTime, ride.clockBefore - 0.005f);
    EXPECT_LE(ride.finishTime, ride.clockBefore + kFrameMs / 1000 + 0.005f);
    EXPECT_FLOAT_EQ(ride.clockAfter, ride.finishTime);
    EXPECT_GE(ride.runOutFrame, 0) << course << ": never reached the run-out past z " << finishZ + kRunOutPastFinish;
    EXPECT_GE(ride.stopFrame, 0) << course << ": the run-out did not bring the rider to a stand";
    EXPECT_LT(ride.widestMiss, kBeyondTheBanks) << course << ": the rider left the course over a bank";
    const float statedSeconds = ReadLevelOverview(course, false).course.seconds;
    EXPECT_NEAR(ride.finishTime, statedSeconds, kTimeLeeway * statedSeconds)
        << course << ": the level list says a good rider takes " << statedSeconds << " s";
    // Riding the line, the rider runs into nothing (banner posts, trees, the
    // fence at the top of the run-out) and lands every flight.
    std::string crashes;
    for (const std::string& w : ride.wipeouts) crashes += "\n  " + w;
    EXPECT_TRUE(ride.wipeouts.empty()) << course << " threw the rider off the line:" << crashes;
}

INSTANTIATE_TEST_SUITE_P(ShippedCourses, CourseAutopilot, ::testing::ValuesIn(CoursesToRide()),
                         [](const auto& info) { return info.param.Label(); });

// A rider who holds the board at one slant across the course is returned to
// the course at the bank it meets (or slows to a crawl on the floor first),
// never rides over it onto the mountainside.
struct FixedHeading {
    std::string course;
    float degreesAcross;  // from the start heading, positive to the left
};

class FixedHeadingRide : public ::testing::TestWithParam<FixedHeading> {};

TEST_P(FixedHeadingRide, IsReturnedAtTheBankNotCarriedOverIt) {
    const FixedHeading ride = GetParam();
    ScratchData data("fixed-heading-" + ride.course);
    StartRunOver(data.Folder(), ride.course, kFrameMs);
    auto& g = G();
    const float returnedAt = g.returnStartTime;
    const float heading = g.turnchar + ride.degreesAcross * eng::kPi / 180;
    int64_t frames = 0;
    bool returned = false;
    float highestAbove = 0;  // the ground under the rider above the racing line beside it
    std::string where;
    eng::SetFrameHook([&] {
        ++frames;
        if (g.returnStartTime != returnedAt) {
            returned = true;
            throw RideOver{};
        }
        float above = g.groundHeight - g.terrain.GetHeight(PathLineX(g.riderZ), g.riderZ);
        // On the face of a bank (steeper than the return angle) the return comes next frame.
        if (!g.airborne && g.Slope <= 50 && above > highestAbove) highestAbove = above, where = Where();
        if (frames >= 60 * 30) throw RideOver{};
        // The board held at the heading: no steering, no spin.
        g.turnRate = 0;
        g.turnchar = heading;
        if (!g.airborne) g.ang = heading;
    });
    try {
        RunGameLoop();
    } catch (const RideOver&) {
    }
    eng::SetFrameHook(nullptr);
    std::printf("%s at %+.0f degrees: %s after %lld frames\n", ride.course.c_str(), ride.degreesAcross,
                returned ? "returned to the course" : "not returned", static_cast<long long>(frames));
    EXPECT_LT(highestAbove, kBankAboveTheFloor) << ride.course << ": left the course over a bank, " << where;
}

INSTANTIATE_TEST_SUITE_P(Slants, FixedHeadingRide,
                         ::testing::Values(FixedHeading{"bluebird.lvl", 26}, FixedHeading{"bluebird.lvl", -26},
                                           FixedHeading{"bluebird.lvl", 15}, FixedHeading{"bluebird.lvl", -15},
                                           FixedHeading{"widowmaker.lvl", 20}, FixedHeading{"widowmaker.lvl", -20}),
                         [](const auto& info) {
                             return fs::path(info.param.course).stem().string() + "_" +
                                    (info.param.degreesAcross < 0 ? "right" : "left") +
                                    std::to_string(int(std::fabs(info.param.degreesAcross)));
                         });

}  // namespace
