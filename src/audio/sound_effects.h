// The game's sound-effect objects, for the places that treat them all alike:
// the eighteen of the catalogue and the game's own low-health heartbeat.
#pragma once

#include "state/game_state.h"

template <class Visit>
void ForEachSoundEffect(Visit visit) {
    auto& g = G();
    visit(g.sndBlower);
    visit(g.sndBoard(0));
    visit(g.sndBoard(1));
    visit(g.sndImpact);
    visit(g.sndJump);
    visit(g.sndWind);
    visit(g.sndPistol);
    visit(g.sndUzi);
    visit(g.sndCockGun);
    visit(g.sndExplode);
    visit(g.sndMetalClank);
    visit(g.sndLightOut);
    visit(g.sndHitHard);
    visit(g.sndEnemyPistol);
    visit(g.sndEnemyPistolLow);
    visit(g.sndAddPoint);
    visit(g.sndMenuMove);
    visit(g.sndMenuSelect);
    visit(g.sndLowHealth);
}
