// The rider's state (its animation name) and the record of one flight.
#include "rider/rider_state.h"

#include "state/game_state.h"

// Holds the rider's animation name, which doubles as his state, the table that ties each grab's
// three stages to its control, and the reset of a flight's record. Row order matters: StartGrab()
// lets the last held control win.
const Grab kGrabs[kGrabCount] = {
    {"Trick-Crail1", "Trick-Crail2", "Trick-Crail3", "Crail", &GameState::crailHeld},
    {"Trick-IndyNosebone1", "Trick-IndyNosebone2", "Trick-IndyNosebone3", "IndyNose", &GameState::indyHeld},
    {"Trick-Method1", "Trick-Method2", "Trick-Method3", "Method", &GameState::methodHeld},
    {"Trick-Iguana1", "Trick-Iguana2", "Trick-Iguana3", "Iguana", &GameState::iguanaHeld},
    {"Trick-Nuclear1", "Trick-Nuclear2", "Trick-Nuclear3", "Nuclear", &GameState::nuclearHeld},
    {"Trick-Tailgrab1", "Trick-Tailgrab2", "Trick-Tailgrab3", "Tailgrab", &GameState::tailHeld},
};

bool IsThirdGrabStage(const std::string& anim) {
    for (const Grab& grab : kGrabs)
        if (anim == grab.thirdStage) return true;
    return false;
}

// Leaves animFrame at the old animation's frame, which MirrorInto() relies on: a turn let go at
// frame 5 starts its lead-out at 13 - 5 = 8.
void StartRiderAnim(std::string_view name) {
    auto& g = G();
    g.currentAnim = name;
    g.riderModel.SetAnimationByName(name);
}

// The scored flags stay untouched; Land() reopens scoring at touchdown.
void ClearFlightRecord(KillAnnouncement announcement) {
    auto& g = G();
    g.trickName1 = "";
    g.trickName2 = "";
    g.killName = "";
    g.grabBonus = 0;
    // kKeep spares only this flag; killName is emptied either way.
    if (announcement == KillAnnouncement::kClear) g.killAnnounce = false;
    g.spinTotal = 0;
    g.flipTotal = 0;
    g.landingTime = 0;
}
