/*
 * Applies animation, speed and position to a model set through ForEachSetActor, so body, guns and
 * hit zones change together, and compares setEnemy values to tell whether a set is a twin or
 * placed.
 */
#include "enemies/model_sets.h"

#include "state/game_state.h"

void StartSetAnimation(int k, std::string_view name) {
    G().enemyAnim(k) = name;
    ForEachSetActor(k, [&](Actor& a) {
        a.SetAnimationByName(name);
        a.SetAnimationSpeed(30);
    });
}

void FreezeSet(int k) { SetSetAnimationSpeed(k, 0.0001f); }

void SetSetAnimationSpeed(int k, float speed) {
    ForEachSetActor(k, [&](Actor& a) { a.SetAnimationSpeed(speed); });
}

void PlaceSetAtRecord(int k, int e) {
    auto& g = G();
    float x = g.enemies(e).startX, y = g.enemies(e).startY, z = g.enemies(e).startZ;
    // Relies on ForEachSetActor's order: visits 0 to 2 keep y, 3 to 7 get y - 20.
    int n = 0;
    ForEachSetActor(k, [&](Actor& a) {
        // The first three are the body and its guns; the hit zones follow.
        a.SetPosition(x, n < 3 ? y : y - 20, z);
        ++n;
    });
}

bool SetIsTwin(int k) { return k == 2 && G().setEnemy(2) == G().setEnemy(1); }

bool SetIsPlaced(int k) { return G().setEnemy(k) >= 1 && G().setEnemy(k) <= G().enemyCount; }
