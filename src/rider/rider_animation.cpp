// The rider's animation state machine. The rules run in a fixed order each
// frame; a rule that "stops" ends the frame's pass, the others let the later
// rules see what they changed.
#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "rider/rider_state.h"

namespace {

constexpr int kTransitionEnd = 13;  // short lead-in and lead-out animations
constexpr int kCrashEnd = 26;       // crash and get-up animations
constexpr int kGrabLetGo = 7;       // the hands leave the board in the third grab stage
constexpr float kJumpReach = 25.0f;
constexpr float kJumpImpulse = 3.5f;
constexpr float kPushOff = 0.05f;

bool Is(const char* name) { return G().currentAnim == name; }

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

const Grab* FirstStageGrab(const std::string& anim) {
    for (const Grab& grab : kGrabs)
        if (anim == grab.firstStage) return &grab;
    return nullptr;
}

// The short transitions lead on to the state they introduce.
bool EndTransition() {
    auto& g = G();
    if (g.animFrame <= kTransitionEnd) return false;
    const std::string& anim = g.currentAnim;
    const char* next = nullptr;
    if (anim == "HunchedToAirborne" || anim == "GoingToAirborne") next = "Airborne";
    else if (anim == "MainGoing" && g.speed < 0.15f) next = "GoingToIdle";
    else if (anim == "MainIdle" && g.speed > 0.15f) next = "IdleToGoing";
    else if (anim == "GoingToIdle") next = "MainIdle";
    else if (anim == "Landing" || anim == "IdleToGoing" || anim == "AirborneToGoing") next = "MainGoing";
    else if (anim == "GoingToHunched") next = "MainHunched";
    else if (anim == "Jumping") next = "Airborne";
    else if (anim == "TurnLeft1") next = "TurningLeft";
    else if (anim == "TurnLeft2") next = "MainGoing";
    else if (anim == "TurnRight1") next = "TurningRight";
    else if (anim == "TurnRight2") next = "MainGoing";
    else if (anim == "HunchedLeft1") next = "HunchingLeft";
    else if (anim == "HunchedLeft2") next = "MainHunched";
    else if (anim == "HunchedRight1") next = "HunchingRight";
    else if (anim == "HunchedRight2") next = "MainHunched";
    else if (IsThirdGrabStage(anim)) {
        next = "Airborne";
        g.grabbing = false;
    } else if (const Grab* grab = FirstStageGrab(anim)) {
        next = grab->secondStage;
    }
    if (next == nullptr) return false;
    StartRiderAnim(next);
    return true;
}

enum class After { kStop, kGoOn, kNoMatch };

// Every crash runs to the ground, then either gets up or ends in death.
After EndCrash() {
    auto& g = G();
    if (g.animFrame <= kCrashEnd) return After::kNoMatch;
    if (Is("WipeoutExtension") && g.health <= 0) {
        KillRider();
        return After::kStop;
    }
    if (Is("WipeoutMajor") || Is("WipeoutMinor") || Is("Collision")) {
        StartRiderAnim("WipeoutExtension");
        return After::kStop;
    }
    if (Is("WipeoutExtension")) {
        StartRiderAnim("WipeoutGetup1");
        return After::kStop;
    }
    if (Is("WipeoutGetup1")) {
        StartRiderAnim("WipeoutGetup2");
        return After::kStop;
    }
    if (Is("WipeoutGetup2")) {
        StartRiderAnim("MainIdle");
        g.wipedOut = false;
        return After::kStop;
    }
    if (Is("SpeedStruggle")) {
        StartRiderAnim("MainIdle");
        return After::kGoOn;
    }
    if (Is("BulletHit")) {
        // A slow rider who holds the speed control can push off again at once.
        StartRiderAnim(g.speed < 0.2f && g.speedHeld ? "MainIdle" : "MainGoing");
        return After::kStop;
    }
    return After::kNoMatch;
}

bool Crouched() {
    const std::string& anim = G().currentAnim;
    return StartsWith(anim, "Hunch") || anim == "MainHunched";
}

// The jump is made on letting go of the jump control after crouching.
bool Jump() {
    auto& g = G();
    if (!Crouched()) return false;
    if (!g.jumpHeld && (g.onIce || g.riderY - g.groundHeight < kJumpReach)) {
        StartRiderAnim("Jumping");
        ClearFlightRecord(KillAnnouncement::kClear);
        g.vertSpeed = g.vertSpeed > 0 ? g.vertSpeed + kJumpImpulse : kJumpImpulse;
        g.sndJump.Play();
        return true;
    }
    if (g.airborne && g.vertSpeed > 0.5f) {
        StartRiderAnim("HunchedToAirborne");
        ClearFlightRecord(KillAnnouncement::kKeep);
    }
    return false;
}

void TakeOffWhileRiding() {
    auto& g = G();
    bool riding = StartsWith(g.currentAnim, "Turn") || Is("GoingToHunched") || Is("MainGoing");
    if (!riding || !g.airborne || !(g.vertSpeed > 0.5f)) return;
    StartRiderAnim("GoingToAirborne");
    g.killName = "";
    g.trickName1 = "";
    g.trickName2 = "";
    g.spinTotal = 0;
    g.flipTotal = 0;
    g.grabBonus = 0;
}

// A clean touchdown marks the flight (and a kill made in it) for scoring.
void Land() {
    auto& g = G();
    bool flying = Is("Airborne") || IsThirdGrabStage(g.currentAnim);
    if (!flying || g.airborne || g.grabbing) return;
    float now = TimeOfDay();
    g.landingTime = now;
    g.killAnnounceTime = now;
    if (!g.killName.empty()) {
        g.killAnnounce = true;
        g.killScored = false;
    }
    g.trickScored = false;
    g.trickTextX = -1000;
    if (g.vertSpeed < -5) {
        g.sndImpact.Play();
        StartRiderAnim("Landing");
    } else {
        StartRiderAnim("AirborneToGoing");
    }
}

// Letting go of a turn during its lead-in plays the lead-out from the
// mirrored frame, so the body swings back from where it was.
void MirrorInto(const char* leadOut) {
    auto& g = G();
    StartRiderAnim(leadOut);
    g.riderModel.SetCurrentFrame(static_cast<float>(kTransitionEnd - g.animFrame));
}

// With both turn controls held, left wins.
void Turn() {
    auto& g = G();
    if (Is("MainGoing") && g.leftHeld) StartRiderAnim("TurnLeft1");
    if (Is("TurningLeft") && !g.leftHeld) StartRiderAnim("TurnLeft2");
    if (Is("MainGoing") && g.rightHeld) StartRiderAnim("TurnRight1");
    if (Is("TurningRight") && !g.rightHeld) StartRiderAnim("TurnRight2");
    if (Is("TurnLeft1") && !g.leftHeld) MirrorInto("TurnLeft2");
    if (Is("TurnRight1") && !g.rightHeld) MirrorInto("TurnRight2");
    if (Is("MainHunched") && g.leftHeld) StartRiderAnim("HunchedLeft1");
    if (Is("HunchingLeft") && !g.leftHeld) StartRiderAnim("HunchedLeft2");
    if (Is("MainHunched") && g.rightHeld) StartRiderAnim("HunchedRight1");
    if (Is("HunchingRight") && !g.rightHeld) StartRiderAnim("HunchedRight2");
    if (Is("HunchedLeft1") && !g.leftHeld) MirrorInto("HunchedLeft2");
    if (Is("HunchedRight1") && !g.rightHeld) MirrorInto("HunchedRight2");
}

// With several grab controls held, the last in the list wins.
void StartGrab() {
    auto& g = G();
    if (!(Is("Airborne") || Is("GoingToAirborne") || Is("Jumping") || Is("HunchedToAirborne"))) return;
    for (const Grab& grab : kGrabs) {
        if (g.*grab.held) {
            StartRiderAnim(grab.firstStage);
            g.grabbing = true;
        }
    }
}

// Only a grab that is let go counts: its name goes to the first free slot,
// a later one overwriting the second.
void EndGrab() {
    auto& g = G();
    for (const Grab& grab : kGrabs) {
        if (g.currentAnim == grab.secondStage && !(g.*grab.held)) {
            StartRiderAnim(grab.thirdStage);
            if (g.trickName1.empty()) {
                g.trickName1 = grab.trickName;
            } else {
                g.trickName2 = grab.trickName;
            }
            return;
        }
    }
}

}  // namespace

void UpdateRiderAnimation() {
    auto& g = G();
    g.animFrame = CInt(g.riderModel.GetCurrentFrame());
    if (IsThirdGrabStage(g.currentAnim) && g.animFrame > kGrabLetGo) g.grabbing = false;

    if (EndTransition()) return;
    if (EndCrash() == After::kStop) return;

    if (g.health <= 0 && !g.wipedOut) {
        StartRiderAnim(g.speed > 0.2f ? "WipeoutMajor" : "WipeoutMinor");
        g.wipedOut = true;
    }
    // Holding the speed control at a standstill pushes off once per struggle.
    if (Is("MainIdle") && g.speedHeld && g.speed < 0.2f) {
        StartRiderAnim("SpeedStruggle");
        g.speed += kPushOff;
        return;
    }
    if (Is("MainGoing") && g.jumpHeld) {
        StartRiderAnim("GoingToHunched");
        return;
    }
    if (Is("MainHunched") && !g.jumpHeld && g.airborne) {
        StartRiderAnim("HunchedToAirborne");
        ClearFlightRecord(KillAnnouncement::kClear);
    }
    if (Jump()) return;
    if (JudgeLanding()) return;
    // Nothing of a crashed flight is scored.
    if (g.wipedOut) {
        g.trickName1 = "";
        g.trickName2 = "";
        g.killName = "";
        g.flipTotal = 0;
        g.spinTotal = 0;
        g.killAnnounce = false;
    }
    TakeOffWhileRiding();
    Land();
    Turn();
    StartGrab();
    EndGrab();
}
