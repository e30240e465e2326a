// The rider's collisions with what stands on the slope: trees, floodlights,
// danger signs, snow machines, fences, the shown enemies and banners. A rider
// on ground steeper than the course allows is first put back on the course.
#include <cmath>

#include "enemies/model_sets.h"
#include "frame/game_state.h"
#include "frame/numbers.h"
#include "frame/procedures.h"

namespace {

constexpr float kSteepestCourse = 50;

// Running into an object: a crash unless barely moving, and in any case
// stopped and put back along the heading.
void StrikeObject() {
    auto& g = G();
    if (std::fabs(g.speed) > 0.1f) {
        g.currentAnim = "Collision";
        g.riderModel.SetAnimationByName(g.currentAnim);
        g.sndImpact.Play();
        g.health -= 0.1f;
        g.wipedOut = true;
    }
    if (g.speed > 0) g.speed = g.speed / -10;
    g.riderX += Sgn(g.speed) * std::cos(g.ang) * 10;
    g.riderZ += Sgn(g.speed) * std::sin(g.ang) * 10;
    g.Slope = 0;
}

// A standing post: within `reach` on the ground and below its top. A post
// `reach` or more away along either axis is no nearer on the ground, so most
// of the course's posts are passed over without measuring.
bool PostStrikes(float x, float y, float z, float reach, float clearance) {
    auto& g = G();
    if (std::fabs(g.riderX - x) >= reach || std::fabs(g.riderZ - z) >= reach) return false;
    return MathLib::Distance2D(x, z, g.riderX, g.riderZ) < reach && g.riderY < y + clearance;
}

void CollideWithPosts() {
    auto& g = G();
    for (int i = 1; i <= g.treeCount; ++i)
        if (PostStrikes(g.treeX(i), g.treeY(i), g.treeZ(i), 18, 300)) StrikeObject();
    for (int i = 1; i <= g.floodlightCount; ++i)
        if (PostStrikes(g.floodlightX(i), g.floodlightY(i), g.floodlightZ(i), 8, 250)) StrikeObject();
    for (int i = 1; i <= g.dangerSignCount; ++i)
        if (PostStrikes(g.dangerSignX(i), g.dangerSignY(i), g.dangerSignZ(i), 8, 55)) StrikeObject();
}

void CollideWithSnowMachines() {
    auto& g = G();
    for (int i = 1; i <= g.snowMachineCount; ++i) {
        Vector a = EngineGlobals::Vector(g.slopeFrontX, g.riderY + 30, g.slopeFrontZ);
        Vector b = EngineGlobals::Vector(g.slopeBackX, g.riderY, g.slopeBackZ);
        if (g.snowMachineMesh(i).CollideSegment(a, b, 3)) StrikeObject();
    }
}

// Every fence is struck by a touch of the line 10 above its ends; a high fence
// also by its line at the rider's own height, so no jump clears it.
void CollideWithFences() {
    auto& g = G();
    for (int i = 1; i <= g.fenceCount; ++i) {
        Vector p1 = EngineGlobals::Vector(g.fenceX1(i), g.fenceY1(i), g.fenceZ1(i));
        Vector p2 = EngineGlobals::Vector(g.fenceX2(i), g.fenceY2(i), g.fenceZ2(i));
        bool low = g.riderModel.CollideSegment(EngineGlobals::Vector(p1.x, p1.y + 10, p1.z),
                                               EngineGlobals::Vector(p2.x, p2.y + 10, p2.z), 1);
        bool high = g.riderModel.CollideSegment(EngineGlobals::Vector(p1.x, g.riderY + 10, p1.z),
                                                EngineGlobals::Vector(p2.x, g.riderY + 10, p2.z), 1);
        if (!(low || (g.fenceKind(i) > 0 && high))) continue;
        Vector rider = EngineGlobals::Vector(g.riderX, g.riderY, g.riderZ);
        float length = MathLib::Distance3D(p1, p2);
        if (MathLib::Distance3D(p1, rider) < length && MathLib::Distance3D(p2, rider) < length) StrikeObject();
    }
}

// A living enemy is knocked dead; a frozen corpse bumps the rider up over it.
void CollideWithEnemies() {
    auto& g = G();
    if (g.enemyCount < 1) return;
    for (int k = 1; k <= 2; ++k) {
        if (SetIsTwin(k)) continue;
        Vector a = EngineGlobals::Vector(g.slopeFrontX, g.riderY - 5, g.slopeFrontZ);
        Vector b = EngineGlobals::Vector(g.slopeBackX, g.riderY + 30, g.slopeBackZ);
        if (!g.enemyActor(k).CollideSegment(a, b, 1)) continue;
        if (g.setCorpse(k)) {
            g.vertSpeed = g.speed * 8;
            continue;
        }
        if (g.wipedOut) continue;
        g.currentAnim = std::fabs(g.speed) > 0.25f ? "WipeoutMajor" : "WipeoutMinor";
        g.health -= 0.15f;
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
        bool nearEnd = MathLib::Distance2D(g.bannerEndAX(i), g.bannerEndAZ(i), g.riderX, g.riderZ) < 6 ||
                       MathLib::Distance2D(g.bannerEndBX(i), g.bannerEndBZ(i), g.riderX, g.riderZ) < 6;
        if (nearEnd && g.riderY < g.bannerY(i) + 55) StrikeObject();
    }
}

}  // namespace

void CollideWithObjects() {
    auto& g = G();
    if (g.Slope > kSteepestCourse && !g.airborne && !g.onIce && g.pathNodeCount > 0) ReturnToCourse();
    CollideWithPosts();
    CollideWithSnowMachines();
    CollideWithFences();
    CollideWithEnemies();
    CollideWithBanners();
}
