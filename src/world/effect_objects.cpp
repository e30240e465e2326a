// The effect objects the effect code reuses in turn, and their start values.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "world/asset_stages.h"

namespace {

int Texture(const char* name) { return EngineGlobals::GetTexture(name); }
int Master() { return EngineGlobals::GetMaterial("master"); }

Mesh Billboard(const char* texture, Vector position, float width, float height, BillboardFacing facing) {
    return G().scene.CreateBillboard(
        {.texture = Texture(texture), .position = position, .width = width, .height = height, .facing = facing});
}

// Blended, and without depth writes: the transparent parts of the picture would otherwise hide
// things drawn later behind them.
void PlainAlphaTest(Mesh& mesh) { mesh.SetTransparency({.depthWrite = false, .blended = true}); }

// A horizontal square for pools and holes.
Mesh Flat(const char* texture, float scale) {
    Mesh mesh = G().scene.CreateMesh("");
    mesh.LoadXFile(model_file::kFlatSquare);
    mesh.SetTexture(Texture(texture));
    mesh.SetMaterial(Master());
    mesh.SetScale(scale, 1, scale);
    return mesh;
}

}  // namespace

void CreateExplosion() {
    auto& g = G();
    g.explosionMesh = Billboard("explosion1", {0, 0, 0}, 100, 100, BillboardFacing::kCamera);
    PlainAlphaTest(g.explosionMesh);
}

// Both meshes start empty for the first level to fill. RemoveLevelObjects destroys and recreates
// them the same way for later levels, so the fence's blending has to be set in both places.
void CreateLevelMeshes() {
    auto& g = G();
    g.iceMesh = g.scene.CreateMesh("");
    g.fenceMesh = g.scene.CreateMesh("");
    g.fenceMesh.SetTransparency({.blended = true});
}

void CreatePlume() {
    auto& g = G();
    g.plumeSourceX = 0;
    g.plumeSourceZ = 0;
    // The source hangs 30 above the snow at the world's origin, so the terrain has to be loaded
    // before this runs.
    g.plumeSourceY = g.terrain.GetHeight(0, 0) + 30;
    g.plumeDriftX = 0;
    g.plumeDriftZ = 5.0f;
    g.plumeLifetime = 45;
    for (int i = 0; i <= 9; ++i) {
        g.plumeKind(i) = "snow";
        g.plumeX(i) = g.plumeSourceX;
        g.plumeY(i) = g.plumeSourceY;
        g.plumeZ(i) = g.plumeSourceZ;
        g.plumeSize(i) = 1.0f;
        g.plumeAlpha(i) = 0;
        // The ages run 0, 5, 10 and so on to 45, spread over the lifetime of 45, so the puffs are
        // at different stages instead of moving as one.
        g.plumeAge(i) = 5.0f * i;
        float side = 32 * g.plumeSize(i);
        Mesh& puff = g.plumeMesh(i) = Billboard("pooftex1", {g.plumeX(i), g.plumeY(i), g.plumeZ(i)}, side, side,
                                                 BillboardFacing::kUpright);
        // Int(2 * Rnd()) is a coin toss, 0 or 1. Two tosses give four ways to mirror the one
        // texture, so neighbouring puffs look less alike.
        bool leftRight = Int(2 * Rnd()) == 0;
        bool upsideDown = Int(2 * Rnd()) == 0;
        puff.SetBillboardMirror({.leftRight = leftRight, .upsideDown = upsideDown});
        // The alpha is still 0 here, so a new puff is invisible until something raises it.
        puff.SetColor(EngineGlobals::RGBA(1, 1, 1, g.plumeAlpha(i)));
        PlainAlphaTest(puff);
    }
}

void CreateSpray() {
    auto& g = G();
    g.sprayLifetime = 20;
    for (int i = 0; i <= 19; ++i) {
        g.sprayAlpha(i) = 1.0f;
        g.spraySize(i) = 1.0f;
        // Ages 0 to 19 against a lifetime of 20 put the drops one step apart, so they do not all
        // run out together.
        g.sprayAge(i) = static_cast<float>(i);
        g.sprayX(i) = g.sprayY(i) = g.sprayZ(i) = 0;
        float side = 4 * g.spraySize(i);
        Mesh& spray = g.sprayMesh(i) = Billboard("pooftex1", {0, 0, 0}, side, side, BillboardFacing::kUpright);
        spray.SetColor(EngineGlobals::RGBA(1, 1, 1, g.sprayAlpha(i)));
        PlainAlphaTest(spray);
    }
}

void CreatePuffs() {
    auto& g = G();
    // These are the ten slots, 0 to 9, that PlacePuff searches for a free one; the two loops have
    // to agree.
    for (int i = 0; i <= 9; ++i) {
        Mesh& puff = g.puffMesh(i) = Billboard("snowbullet", {0, 0, 0}, 1, 2, BillboardFacing::kUpright);
        PlainAlphaTest(puff);
    }
}

void CreateGunFlashes() {
    auto& g = G();
    // 0 and 1 are the rider's, 2 and 3 the enemies'.
    const struct {
        const char* texture;
        float side;
    } flashes[] = {{"gunflash", 3}, {"gunflash2", 3}, {"gunflash", 5}, {"gunflash2", 5}};
    for (int i = 0; i <= 3; ++i) {
        g.gunFlashMesh(i) = Billboard(flashes[i].texture, {0, 0, 0}, flashes[i].side, flashes[i].side, BillboardFacing::kCamera);
        PlainAlphaTest(g.gunFlashMesh(i));
    }
}

void CreateBloodPools() {
    auto& g = G();
    g.bloodPoolMesh(0) = Flat("bloodsplat", 5);
    // Pool 0 gets its picture and scale before it is copied. Together they make eleven, the range
    // 0 to 10 that PlaceDeathBloodPool goes round.
    for (int i = 1; i <= 10; ++i) g.bloodPoolMesh(i) = g.bloodPoolMesh(0).Duplicate();
}

void CreateBulletHoles() {
    auto& g = G();
    g.bulletHoleMesh(0) = Flat("icebullethole", 4);
    PlainAlphaTest(g.bulletHoleMesh(0));
    // With hole 0 this makes twenty-one, matching the wrap after 20 in PlaceBulletHole. A smaller
    // pool here would leave that function indexing meshes never created.
    for (int i = 1; i <= 20; ++i) {
        g.bulletHoleMesh(i) = g.bulletHoleMesh(0).Duplicate();
        PlainAlphaTest(g.bulletHoleMesh(i));
    }
}

// Needs the level's start position and heading, so ParseLevelFile has to have run before it.
void CreateSnowDomes() {
    auto& g = G();
    Mesh& first = g.snowDomeMesh(0) = g.scene.CreateMesh("");
    first.LoadXFile(model_file::kSnowDome);
    first.SetTexture(Texture("snowdome"));
    first.SetMaterial(Master());
    PlainAlphaTest(first);
    for (int i = 1; i <= 4; ++i) g.snowDomeMesh(i) = g.snowDomeMesh(0).Duplicate();
    // Five domes in a row along the seat's heading, 150 apart, 20 above it.
    for (int i = 0; i <= 4; ++i) {
        // i - 2 runs from -2 to 2, which centres the row on the start. With heading 0 and startX
        // 1000 the domes stand at x 700, 850, 1000, 1150 and 1300, all at startZ.
        g.snowDomeX(i) = g.startX + std::cos(g.startHeading) * 150 * (i - 2);
        g.snowDomeY(i) = g.startY + 20;
        g.snowDomeZ(i) = g.startZ + std::sin(g.startHeading) * 150 * (i - 2);
        g.snowDomeScale(i) = 30;
        // The random first angle makes copies of one model look different, while the second is the
        // same for all five: the start heading plus about half a turn.
        g.snowDomeMesh(i).SetRotation(Rnd() * kRoundedPi, g.startHeading + kRoundedPi, 0);
    }
}
