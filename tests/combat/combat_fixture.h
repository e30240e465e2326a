// A small playable world for the combat tests: a terrain whose height comes
// from a function, a rider model with 26 bones, a gun part and three arm
// controllers, two enemy model sets with every enemy animation (60 frames
// each, 30 frames a second at speed 30), hit zones as small squares, the
// effect pools, the lights and every sound the combat plays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/context.h"
#include "engine/world.h"
#include "state/game_state.h"
#include "headless_game.h"

class CombatTest : public HeadlessGame {
protected:
    void SetUp() override;

    // Replaces the terrain (0 to 4000 in x and z) with one of the given heights.
    void BuildTerrain(std::function<float(float x, float z)> height);
    void SetClock(double seconds) { eng::SetScriptClock(seconds); }
    void AddEnemy(int e, float x, float y, float z, int weapon = 0);
    // Shows record e in set k as the roster would, without the aim search.
    void ShowInSet(int k, int e);
    // Runs one frame's worth of engine animation time.
    void AdvanceAnimations(double seconds);
    void SetSetFrame(int k, float frame);

    static eng::MeshObject& MeshState(const Mesh& m);
    static eng::ActorObject& ActorState(const ActorBase& a);
    static std::vector<eng::SoundCall> Calls(const std::vector<eng::SoundCall>& calls, const std::string& object,
                                             const std::string& operation);
    // A vertical square (in the y-z plane, 20 on a side) at a point, as a shootable mesh.
    static Mesh SquareMesh(float x, float y, float z);
    int PuffsInUse() const;

    std::function<float(float, float)> ground = [](float, float) { return 0.0f; };
};
