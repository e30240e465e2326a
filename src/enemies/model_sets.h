// The two enemy model sets as wholes: every operation on "set k" goes to all
// eight of its actors in one fixed order (body, pistol, uzi, right leg, left
// leg, right arm, left arm, head), so the hit zones stay on the body's limbs.
#pragma once

#include <string>
#include <string_view>

// The eight actors of set k in their fixed order.
template <class Visit>
void ForEachSetActor(int k, Visit visit);

// enemyAnim(k) = name, then every actor of the set starts it at speed 30.
void StartSetAnimation(int k, std::string_view name);
// Every actor of the set to speed 0.0001: the pose holds still.
void FreezeSet(int k);
void SetSetAnimationSpeed(int k, float speed);
// Body and guns at the record's position, the hit zones 20 below it.
void PlaceSetAtRecord(int k, int e);
// True when set 2 shows the same record as set 1 (a level with one enemy):
// such a twin takes no part in play and is not drawn.
bool SetIsTwin(int k);
// Whether set k shows one of this level's records. Until AssignModelSets
// first places it on a level, a set stands wherever it was left (at the
// origin, or on the level played before) and takes no part in play.
bool SetIsPlaced(int k);

#include "state/game_state.h"

template <class Visit>
void ForEachSetActor(int k, Visit visit) {
    auto& g = G();
    visit(g.enemyActor(k));
    visit(g.enemyGun(k));
    visit(g.enemyGun(k + 2));
    visit(g.enemyRightLeg(k));
    visit(g.enemyLeftLeg(k));
    visit(g.enemyRightArm(k));
    visit(g.enemyLeftArm(k));
    visit(g.enemyHead(k));
}
