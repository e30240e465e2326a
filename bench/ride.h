// The fixed ride every frame benchmark plays: speed held, steering from side
// to side, a jump with a grab every four seconds, uzi bursts every two seconds
// and the aim swinging over the slope, so the enemies along the course wake
// and fire. The rider is kept alive and supplied with ammunition so the ride
// never stops at a death screen or an empty gun.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct RideAction {
    enum class Kind { kKey, kButton, kMouse, kKeepGoing } kind;
    int code = 0;      // scan code or mouse button
    bool down = false;
    int dx = 0, dy = 0;
};

// What happens at the start of run frame `frame` (0 = the first).
std::vector<RideAction> RideActions(int frame);

// Applies a frame's actions to the scripted input and the record.
void ApplyRide(int frame);

// The same ride as a script for the program (README's script language):
// `leadIn` frames of waiting first (loading screens), then `frames` frames,
// then quit.
std::string RideScript(int leadIn, int frames);

}  // namespace bench
