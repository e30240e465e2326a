/*
 * Works out from a frame number which inputs are due on that frame, then either feeds them to the
 * running game or writes them as script text. RideActions keeps no state between calls, so the
 * same number gives the same list, and ApplyRide and RideScript stay in step through it. Both
 * switch over the action's kind, so a new kind needs a case in each.
 */
#include "ride.h"

#include <sstream>

#include "engine/context.h"
#include "state/game_state.h"

namespace bench {

namespace {

constexpr int kSpeed = 42, kLeft = 203, kRight = 205, kJump = 57, kGrab = 44;
constexpr int kFire = 1;

RideAction Key(int code, bool down) { return {RideAction::Kind::kKey, code, down}; }
RideAction Button(int button, bool down) { return {RideAction::Kind::kButton, button, down}; }
RideAction Mouse(int dx, int dy) { return {RideAction::Kind::kMouse, 0, false, dx, dy}; }

}  // namespace

std::vector<RideAction> RideActions(int f) {
    std::vector<RideAction> actions;
    // Pressed once and never released by the ride, so playing has to start at frame 0 for the
    // speed key to be held.
    if (f == 0) actions.push_back(Key(kSpeed, true));
    // Steering: left for a second, straight, right for a second, straight.
    switch (f % 90) {
        case 0: actions.push_back(Key(kLeft, true)); break;
        case 30: actions.push_back(Key(kLeft, false)); break;
        case 45: actions.push_back(Key(kRight, true)); break;
        case 75: actions.push_back(Key(kRight, false)); break;
    }
    // Crouch half a second, jump, grab in the air.
    switch (f % 120) {
        case 60: actions.push_back(Key(kJump, true)); break;
        case 75: actions.push_back(Key(kJump, false)); break;
        // Frame 200 lands here, since 200 % 120 = 80: five frames after the jump key is let go,
        // and the grab then lasts 12 frames.
        case 80: actions.push_back(Key(kGrab, true)); break;
        case 92: actions.push_back(Key(kGrab, false)); break;
    }
    // A burst of fire two thirds of a second long every two seconds.
    if (f % 60 == 10) actions.push_back(Button(kFire, true));
    if (f % 60 == 30) actions.push_back(Button(kFire, false));
    // The aim sweeps across the slope and back.
    if (f % 3 == 0) actions.push_back(Mouse((f / 45) % 2 == 0 ? 6 : -6, (f / 90) % 2 == 0 ? 1 : -1));
    if (f % 30 == 0) actions.push_back({RideAction::Kind::kKeepGoing});
    return actions;
}

void ApplyRide(int frame) {
    for (const RideAction& a : RideActions(frame)) {
        switch (a.kind) {
            case RideAction::Kind::kKey: eng::ScriptKey(a.code, a.down); break;
            case RideAction::Kind::kButton: eng::ScriptButton(a.code, a.down); break;
            case RideAction::Kind::kMouse: eng::ScriptMouseMove(a.dx, a.dy); break;
            case RideAction::Kind::kKeepGoing: {
                // Written straight into the game state, not through scripted input, and only on
                // every 30th frame, so health and ammunition can still drop in between.
                auto& g = G();
                g.health = 1.0f;
                g.weaponReserve(0) = g.weaponMaxReserve(0);
                g.weaponReserve(1) = g.weaponMaxReserve(1);
                break;
            }
        }
    }
}

std::string RideScript(int leadIn, int frames) {
    std::ostringstream out;
    out << "# the benchmarks' fixed ride\nseed 1\n";
    if (leadIn > 0) out << "frames " << leadIn << "\n";
    int idle = 0;
    for (int f = 0; f < frames; ++f) {
        std::vector<RideAction> actions = RideActions(f);
        // The wait is written only once a frame has something to do, and ahead of its actions.
        // Frame 0 acts and leaves idle at 1, frames 1 and 2 are empty, so frame 3 writes "frames
        // 3" and then its mouse move.
        if (!actions.empty() && idle > 0) {
            out << "frames " << idle << "\n";
            idle = 0;
        }
        for (const RideAction& a : actions) {
            switch (a.kind) {
                case RideAction::Kind::kKey:
                    out << "key " << a.code << (a.down ? " down\n" : " up\n");
                    break;
                case RideAction::Kind::kButton:
                    out << "button " << a.code << (a.down ? " down\n" : " up\n");
                    break;
                case RideAction::Kind::kMouse: out << "mouse " << a.dx << " " << a.dy << "\n"; break;
                case RideAction::Kind::kKeepGoing:
                    out << "set health 1\nset weaponReserve(0) 96\nset weaponReserve(1) 128\n";
                    break;
            }
        }
        ++idle;
    }
    // Covers the last acting frame and the empty ones after it; without this the script would quit
    // before all `frames` had run.
    if (idle > 0) out << "frames " << idle << "\n";
    out << "quit\n";
    return out.str();
}

}  // namespace bench
