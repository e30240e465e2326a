/*
 * Builds the small world in which the effects are tested and reads back what the engine recorded.
 * SetUp goes from the combat world to the textures, then to the effect objects, and drops the
 * sound calls last, so a test begins with an empty list. The readers find meshes and actors in a
 * frame by their engine handles, and sound calls by object and operation.
 */
#include "effects_fixture.h"

#include <string>

#include "engine/texture_registry.h"
#include "world/asset_stages.h"

namespace {

// One opaque white pixel is enough for a texture that is looked up by name.
void StoreNamedTexture(const std::string& name) {
    eng::TextureData t;
    t.name = name;
    t.width = t.height = 1;
    t.rgba = {255, 255, 255, 255};
    eng::StoreTexture(std::move(t));
}

}  // namespace

void EffectsTest::SetUp() {
    CombatTest::SetUp();
    for (const char* name : {"pooftex1", "snowbullet", "credits"}) StoreNamedTexture(name);
    for (int n = 2; n <= 15; ++n) StoreNamedTexture("explosion" + std::to_string(n));
    // The loader's own effect objects with their start values.
    CreateExplosion();
    CreatePlume();
    CreateSpray();
    CreatePuffs();
    eng::TakeSoundCalls();
}

int EffectsTest::Opacity(const Mesh& m) {
    const eng::MeshObject& mesh = MeshState(m);
    // The cast comes before the shift because an opacity of 128 or more makes a signed colour
    // negative, and 255 would then come out as -1.
    return static_cast<int>(static_cast<uint32_t>(mesh.looks.at(0).color) >> 24);
}

std::vector<eng::Handle> EffectsTest::Drawn(const eng::FrameRecord& frame) {
    std::vector<eng::Handle> out;
    for (const eng::Draw3D& d : frame.renders)
        if (d.kind == eng::Draw3D::Kind::kMesh) out.push_back(d.object);
    return out;
}

// Meshes and actors are numbered apart, so the kind is part of the match.
bool EffectsTest::Rendered(const eng::FrameRecord& frame, const Mesh& m) {
    for (const eng::Draw3D& d : frame.renders)
        if (d.kind == eng::Draw3D::Kind::kMesh && d.object == m.handle()) return true;
    return false;
}

bool EffectsTest::Rendered(const eng::FrameRecord& frame, const Actor& a) {
    for (const eng::Draw3D& d : frame.renders)
        if (d.kind == eng::Draw3D::Kind::kActor && d.object == a.handle()) return true;
    return false;
}

std::vector<int> EffectsTest::DrawnOf(int first, int last, const std::function<const Mesh&(int)>& pool,
                                      const eng::FrameRecord& frame) {
    std::vector<int> out;
    // The frame is the outer loop, so the result follows the draw order, and a mesh drawn twice is
    // listed twice.
    for (eng::Handle h : Drawn(frame))
        for (int i = first; i <= last; ++i)
            if (pool(i).handle() == h) out.push_back(i);
    return out;
}

std::vector<double> EffectsTest::LastArgs(const std::vector<eng::SoundCall>& calls, const std::string& object,
                                          const std::string& operation) {
    std::vector<eng::SoundCall> found = Calls(calls, object, operation);
    // Without a matching call the list is empty, so a test must check the size before it indexes.
    return found.empty() ? std::vector<double>{} : found.back().args;
}

void EffectsTest::AddSnowMachine(int k, float x, float z, float facingDegrees) {
    auto& g = G();
    g.snowMachines(k).x = x;
    g.snowMachines(k).z = z;
    // The height comes from the terrain, which must be built before.
    g.snowMachines(k).y = ground(x, z);
    g.snowMachines(k).angle = facingDegrees;
    // The count only grows: adding 3 and then 1 leaves it at 3.
    if (g.snowMachineCount < k) g.snowMachineCount = static_cast<GameState::Integer>(k);
}
