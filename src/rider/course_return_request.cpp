#include "rider/course_return_request.h"

#include "state/game_state.h"
#include "state/numbers.h"

namespace {

constexpr float kStuckSeconds = 3;      // in one place that long
constexpr float kStillReach = 40;       // "one place": within this of where it began
constexpr float kContactMemory = 1;     // an object struck this recently still holds the rider
constexpr float kForwardMemory = 1;     // letting go of the speed control this briefly still counts

bool CanReturn() {
    auto& g = G();
    return g.currentAnim != "Dead" && !g.airborne && g.pathNodeCount > 0;
}

void StartWatching(float now) {
    auto& g = G();
    g.stuckSince = now;
    g.stuckAnchorX = g.riderX;
    g.stuckAnchorZ = g.riderZ;
    g.courseReturnOffered = false;
}

}  // namespace

bool CourseReturnRequested() {
    auto& g = G();
    bool down = g.inputDevice.IsKeyDown(kCourseReturnKey);
    bool pressed = down && !g.courseReturnKeyHeld;
    g.courseReturnKeyHeld = down;
    if (!pressed || !CanReturn()) return false;
    g.courseReturnOffered = false;
    return true;
}

void NoteObjectStruck() { G().objectStruckTime = TimeOfDay(); }

void WatchForStuckRider() {
    auto& g = G();
    float now = TimeOfDay();
    if (g.speedHeld) g.forwardHeldTime = now;
    bool pinned = now - g.objectStruckTime <= kContactMemory && now - g.forwardHeldTime <= kForwardMemory;
    bool moved = MathLib::Distance2D(g.riderX, g.riderZ, g.stuckAnchorX, g.stuckAnchorZ) > kStillReach;
    if (!CanReturn() || !pinned || moved) {
        StartWatching(now);
        return;
    }
    if (now - g.stuckSince >= kStuckSeconds) g.courseReturnOffered = true;
}

bool CourseReturnOffered() { return G().courseReturnOffered && CanReturn(); }
