// The rider's collisions with what stands on the slope: trees, floodlights,
// danger signs, snow machines, fences, the shown enemies and banners. A rider
// on ground steeper than the course allows is first put back on the course.
#include <cmath>
#include <cstdint>

#include "enemies/enemies.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "rider/course_return_request.h"
#include "world/world.h"
#include "rider/table_scans.h"

namespace {

constexpr float kSteepestCourse = 50;

// Running into an object: a crash unless barely moving, and in any case
// stopped and put back along the heading.
void StrikeObject(HarmCause object) {
    auto& g = G();
    NoteObjectStruck();
    if (std::fabs(g.speed) > 0.1f) {
        g.currentAnim = "Collision";
        g.riderModel.SetAnimationByName(g.currentAnim);
        g.sndImpact.Play();
        HarmRider(0.1f, object);
        g.wipedOut = true;
    }
    if (g.speed > 0) g.speed = g.speed / -10;
    g.riderX += Sgn(g.speed) * std::cos(g.ang) * 10;
    g.riderZ += Sgn(g.speed) * std::sin(g.ang) * 10;
    g.Slope = 0;
}

using table_scans::Item;
using table_scans::LastInside;
using table_scans::ReadPast;

// Standing posts: within `reach` on the ground and below their top. A post
// `reach` or more away along either axis is no nearer on the ground, so most
// of the course's posts are passed over without measuring.
template <class Posts>
void CollideWithPostsOf(const Posts& posts, int count, float reach, float clearance, HarmCause object) {
    auto& g = G();
    const int last = LastInside<Posts>(count);
    const auto* post = Item(posts, 1);
    float riderX = g.riderX, riderZ = g.riderZ;
    for (int i = 0; i < last; ++i) {
        const float x = post[i].x, y = post[i].y, z = post[i].z;
        if (std::fabs(riderX - x) >= reach || std::fabs(riderZ - z) >= reach) continue;
        if (MathLib::Distance2D(x, z, riderX, riderZ) < reach && g.riderY < y + clearance) {
            StrikeObject(object);
            riderX = g.riderX;
            riderZ = g.riderZ;
        }
    }
    ReadPast(posts, count);
}

void CollideWithPosts() {
    auto& g = G();
    CollideWithPostsOf(g.trees, g.treeCount, 18, 300, HarmCause::kTree);
    CollideWithPostsOf(g.floodlights, g.floodlightCount, 8, 250, HarmCause::kFloodlight);
    CollideWithPostsOf(g.dangerSigns, g.dangerSignCount, 8, 55, HarmCause::kDangerSign);
}

void CollideWithSnowMachines() {
    auto& g = G();
    for (int i = 1; i <= g.snowMachineCount; ++i) {
        Vector a = EngineGlobals::Vector(g.slopeFrontX, g.riderY + 30, g.slopeFrontZ);
        Vector b = EngineGlobals::Vector(g.slopeBackX, g.riderY, g.slopeBackZ);
        if (g.snowMachines(i).mesh.CollideSegment(a, b, 3)) StrikeObject(HarmCause::kSnowMachine);
    }
}

// Every fence is struck by a touch of the line 10 above its ends; a high fence
// also by its line at the rider's own height, so no jump clears it.
void CollideWithFences() {
    auto& g = G();
    const int last = LastInside<decltype(g.fences)>(g.fenceCount);
    const GameState::Fence* fences = Item(g.fences, 1);
    for (int i = 0; i < last; ++i) {
        const GameState::Fence& fence = fences[i];
        Vector p1 = EngineGlobals::Vector(fence.x1, fence.y1, fence.z1);
        Vector p2 = EngineGlobals::Vector(fence.x2, fence.y2, fence.z2);
        // The tests only look, so the high line is tried only where it can decide.
        bool struck = g.riderModel.CollideSegment(EngineGlobals::Vector(p1.x, p1.y + 10, p1.z),
                                                  EngineGlobals::Vector(p2.x, p2.y + 10, p2.z), 1) ||
                      (fence.kind > 0 && g.riderModel.CollideSegment(EngineGlobals::Vector(p1.x, g.riderY + 10, p1.z),
                                                                  EngineGlobals::Vector(p2.x, g.riderY + 10, p2.z), 1));
        if (!struck) continue;
        Vector rider = EngineGlobals::Vector(g.riderX, g.riderY, g.riderZ);
        float length = MathLib::Distance3D(p1, p2);
        if (MathLib::Distance3D(p1, rider) < length && MathLib::Distance3D(p2, rider) < length)
            StrikeObject(HarmCause::kFence);
    }
    ReadPast(g.fences, g.fenceCount);
}

// A living enemy is knocked dead; a frozen corpse bumps the rider up over it.
void CollideWithEnemies() {
    auto& g = G();
    if (g.enemyCount < 1) return;
    for (int k = 1; k <= 2; ++k) {
        if (SetIsTwin(k) || !SetIsPlaced(k)) continue;
        Vector a = EngineGlobals::Vector(g.slopeFrontX, g.riderY - 5, g.slopeFrontZ);
        Vector b = EngineGlobals::Vector(g.slopeBackX, g.riderY + 30, g.slopeBackZ);
        if (!g.enemyActor(k).CollideSegment(a, b, 1)) continue;
        if (g.setCorpse(k)) {
            g.vertSpeed = g.speed * 8;
            continue;
        }
        if (g.wipedOut) continue;
        g.currentAnim = std::fabs(g.speed) > 0.25f ? "WipeoutMajor" : "WipeoutMinor";
        HarmRider(0.15f, HarmCause::kGuard);
        g.riderModel.SetAnimationByName(g.currentAnim);
        g.sndImpact.Play();
        g.wipedOut = true;
        int e = g.setEnemy(k);
        if (g.enemyHealth(e) > 0) StartSetAnimation(k, "StandingHeadshot");
        g.enemyHealth(e) = 0;
    }
}

void CollideWithBanners() {
    auto& g = G();
    for (int i = 1; i <= g.bannerCount; ++i) {
        bool nearEnd = MathLib::Distance2D(g.banners(i).endAX, g.banners(i).endAZ, g.riderX, g.riderZ) < 6 ||
                       MathLib::Distance2D(g.banners(i).endBX, g.banners(i).endBZ, g.riderX, g.riderZ) < 6;
        if (nearEnd && g.riderY < g.banners(i).y + 55) StrikeObject(HarmCause::kBanner);
    }
}

// The finish gate's two posts stand like banner posts, only taller.
void CollideWithFinishPosts() {
    auto& g = G();
    if (g.finishCount < 1) return;
    for (int post = 1; post <= 2; ++post) {
        GatePost at = FinishPost(post);
        if (MathLib::Distance2D(at.x, at.z, g.riderX, g.riderZ) < 6 && g.riderY < g.finishY + 85) StrikeObject(HarmCause::kBanner);
    }
}

}  // namespace

CourseLeaving RiderLeavingCourse() {
    auto& g = G();
    // Beyond the height map the ground runs on flat for ever, with nothing
    // to bring a rider back: one who has left it is returned to the course
    // as from a bank too steep to ride.
    if (g.pathNodeCount > 0 && g.currentAnim != "Dead" && g.terrain.Exists() && !g.terrain.Contains(g.riderX, g.riderZ))
        return CourseLeaving::kOffTheMap;
    if (g.Slope > kSteepestCourse && !g.airborne && !g.onIce && g.pathNodeCount > 0)
        return CourseLeaving::kTooSteep;
    return CourseLeaving::kNo;
}

void CollideWithLevelObjects() {
    CollideWithPosts();
    CollideWithSnowMachines();
    CollideWithFences();
    CollideWithEnemies();
    CollideWithBanners();
    CollideWithFinishPosts();
}
