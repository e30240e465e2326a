// The combat tests' small world with the effect objects made as the asset
// loader makes them (textures named as the catalogue names them), and
// helpers to read what the engine was told.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "combat_fixture.h"
#include "engine/context.h"
#include "engine/world.h"
#include "state/game_state.h"

class EffectsTest : public CombatTest {
protected:
    void SetUp() override;

    // The opacity byte of the colour the mesh was last given (0 to 255).
    static int Opacity(const Mesh& m);
    static Vector Position(const Mesh& m) { return MeshState(m).transform.position; }
    static Vector Scale(const Mesh& m) { return MeshState(m).transform.scale; }
    // The meshes drawn into a frame (the one being built unless named), in order.
    static std::vector<eng::Handle> Drawn(const eng::FrameRecord& frame = eng::CurrentFrame());
    static bool Rendered(const eng::FrameRecord& frame, const Mesh& m);
    static bool Rendered(const eng::FrameRecord& frame, const Actor& a);
    // Of those, the ones of a pool, as indices first..last of `pool`, in order.
    static std::vector<int> DrawnOf(int first, int last, const std::function<const Mesh&(int)>& pool,
                                    const eng::FrameRecord& frame = eng::CurrentFrame());
    static std::vector<double> LastArgs(const std::vector<eng::SoundCall>& calls, const std::string& object,
                                        const std::string& operation);
    static bool Has(const std::vector<eng::SoundCall>& calls, const std::string& object, const std::string& operation) {
        return !Calls(calls, object, operation).empty();
    }
    // Places snow machine k (1 to 50).
    void AddSnowMachine(int k, float x, float z, float facingDegrees);
};
