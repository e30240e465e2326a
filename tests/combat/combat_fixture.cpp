/*
 * Builds a small world in which combat can run on made-up assets: models put together in code,
 * one-pixel textures, silent sounds and a terrain computed from a function. SetUp replaces the
 * engine's model and height map loaders before anything is loaded through them, then fills the
 * game record with the objects the combat code and a drawn frame use. The helpers place enemies,
 * show them in one of the two actor sets, move animations on and read back engine state. AddEnemy
 * comes before ShowInSet, which reads the start position it stores.
 */
#include "combat_fixture.h"

#include <cmath>
#include <fstream>
#include <map>
#include <memory>

#include "engine/model.h"
#include "engine/texture_registry.h"

namespace {

// Given to the enemy body and to the hit zones alike, in the same order, so an animation has the
// same name and index on both.
const char* const kEnemyAnimations[] = {
    "StandingMainIdle",     "StandingIdle",         "StandingIdleToAiming", "StandingAiming",
    "StandingFiring",       "StandingLeftRoll",     "StandingRightRoll",    "StandingShotLeftArm",
    "StandingShotRightArm", "StandingShotLeftLeg",  "StandingShotRightLeg", "StandingHeadshot",
    "StandingFallDead",     "StandingSlumpDead"};
const char* const kRiderAnimations[] = {"MainGoing", "Collision", "WipeoutMajor", "WipeoutMinor", "BulletHit",
                                        "Sitting"};

// Only the position is set; the other vertex fields keep their defaults.
eng::Vertex At(float x, float y, float z) {
    eng::Vertex v;
    v.position = {x, y, z};
    return v;
}

// Two upright squares crossing on the model's vertical axis.
void AddCross(eng::ModelData& m, int group, float halfWidth, float height) {
    // One square lies in the plane z = 0 and the other in x = 0, so a level shot along either axis
    // meets a face instead of passing edge-on.
    float w = halfWidth, h = height;
    m.AddTriangle(group, At(-w, 0, 0), At(w, 0, 0), At(w, h, 0));
    m.AddTriangle(group, At(-w, 0, 0), At(w, h, 0), At(-w, h, 0));
    m.AddTriangle(group, At(0, 0, -w), At(0, 0, w), At(0, h, w));
    m.AddTriangle(group, At(0, 0, -w), At(0, h, w), At(0, h, -w));
}

// A square in the model's y-z plane, centred on its origin.
void AddSquare(eng::ModelData& m, int group, float half) {
    m.AddTriangle(group, At(0, -half, -half), At(0, -half, half), At(0, half, half));
    m.AddTriangle(group, At(0, -half, -half), At(0, half, half), At(0, half, -half));
}

// An enemy 12 units wide and 60 high. Its 20 bones all hang from the root, 3 units apart, so bone
// 19 sits at height 57, just under the top.
std::shared_ptr<eng::ModelData> EnemyBody() {
    auto m = std::make_shared<eng::ModelData>();
    m->AddBone("root", -1, {0, 0, 0});
    for (int i = 1; i < 20; ++i) m->AddBone("bone" + std::to_string(i), 0, {0, 3.0f * i, 0});
    AddCross(*m, m->AddGroup("body"), 6, 60);
    int face = m->AddGroup("face");
    m->AddTriangle(face, At(-1, 58, 0), At(1, 58, 0), At(0, 60, 0));
    for (const char* name : kEnemyAnimations) m->AddAnimation(name, 60, 1);
    m->Finalize();
    return m;
}

// An 8 by 8 square that faces along x. It has no thickness, so a shot along z only meets its edge.
std::shared_ptr<eng::ModelData> HitZone() {
    auto m = std::make_shared<eng::ModelData>();
    m->AddBone("root", -1, {0, 0, 0});
    AddSquare(*m, m->AddGroup("zone"), 4);
    for (const char* name : kEnemyAnimations) m->AddAnimation(name, 60, 1);
    m->Finalize();
    return m;
}

std::shared_ptr<eng::ModelData> Gun() {
    auto m = std::make_shared<eng::ModelData>();
    m->AddBone("root", -1, {0, 0, 0});
    m->AddTriangle(m->AddGroup("gun"), At(0, 0, 0), At(1, 0, 0), At(0, 1, 0));
    m->Finalize();
    return m;
}

// A rider 10 units wide and 40 high with 26 bones, the highest at 37.5. The two guns have the same
// shape in the same part; the last SetPart number, 0 for the pistol and 1 for the uzi, tells them
// apart and matches the weapon numbers.
std::shared_ptr<eng::ModelData> Rider() {
    auto m = std::make_shared<eng::ModelData>();
    m->AddBone("root", -1, {0, 0, 0});
    for (int i = 1; i < 26; ++i) m->AddBone("bone" + std::to_string(i), 0, {0, 1.5f * i, 0});
    AddCross(*m, m->AddGroup("body"), 5, 40);
    int pistol = m->AddGroup("pistol");
    m->AddTriangle(pistol, At(0, 30, 0), At(1, 30, 0), At(0, 31, 0));
    m->SetPart(pistol, 1, 0);
    int uzi = m->AddGroup("uzi");
    m->AddTriangle(uzi, At(0, 30, 0), At(1, 30, 0), At(0, 31, 0));
    m->SetPart(uzi, 1, 1);
    // Controllers 0 to 5 go with bones 20 to 25, the last of the 26 added above, so the bone loop
    // cannot be shortened without moving these.
    for (int c = 0; c < 6; ++c) m->SetController(c, 20 + c, {0, 0, 1}, 180);
    for (const char* name : kRiderAnimations) m->AddAnimation(name, 40, 1);
    m->Finalize();
    return m;
}

// A single opaque white pixel, stored under the name the game looks up.
void StoreNamedTexture(const std::string& name) {
    eng::TextureData t;
    t.name = name;
    t.width = t.height = 1;
    t.rgba = {255, 255, 255, 255};
    eng::StoreTexture(std::move(t));
}

}  // namespace

void CombatTest::SetUp() {
    HeadlessGame::SetUp();
    auto& g = G();
    SetClock(1000);

    std::map<std::string, std::function<std::shared_ptr<eng::ModelData>()>> models = {
        {"enemy.x", EnemyBody}, {"zone.x", HitZone}, {"gun.x", Gun}, {"rider.x", Rider}};
    // The text is never parsed as a model: the loader below goes by the file name alone.
    for (const auto& [file, make] : models) std::ofstream(dataFolder + file) << "fixture";
    // Holds its own copy of the table, since the engine keeps the loader after SetUp has returned.
    // A path matches by its ending, so any folder in front of "gun.x" is fine; each match builds a
    // fresh model, and an unknown name gives null.
    eng::SetModelLoader([models](const std::string& path, std::string*) -> std::shared_ptr<eng::ModelData> {
        for (const auto& [file, make] : models)
            if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0)
                return make();
        return nullptr;
    });
    BuildTerrain(ground);

    for (const char* name : {"bloodsplat", "bloodpool", "snowmachinedestroyed", "explosion1", "reset1", "reset2",
                             "reset3", "reset4"})
        StoreNamedTexture(name);
    for (int n = 1; n <= 9; ++n) StoreNamedTexture("face" + std::to_string(n));
    g.materialFactory.CreateMaterial("master");
    g.materialFactory.CreateMaterial("invisible");
    g.materialFactory.CreateMaterial("fullbright");
    for (int i = 1; i <= 7; ++i) g.lightEngine.CreateLight(g.effectLight);

    g.riderModel = ModelActor::Create();
    g.riderModel.LoadModel("rider.x");
    // Two sets of actors, numbered from 1. Each has a body, five hit zones and two guns, the
    // second gun being offset by 2: set 1 owns guns 1 and 3, set 2 owns 2 and 4.
    for (int k = 1; k <= 2; ++k) {
        auto load = [](Actor& a, const char* file) {
            a = Actor::Create();
            a.LoadXFile(file);
        };
        load(g.enemyActor(k), "enemy.x");
        load(g.enemyGun(k), "gun.x");
        load(g.enemyGun(k + 2), "gun.x");
        load(g.enemyRightLeg(k), "zone.x");
        load(g.enemyLeftLeg(k), "zone.x");
        load(g.enemyRightArm(k), "zone.x");
        load(g.enemyLeftArm(k), "zone.x");
        load(g.enemyHead(k), "zone.x");
    }
    for (int j = 0; j <= 9; ++j) g.puffMesh(j) = g.scene.CreateMesh("puff");
    for (int j = 0; j <= 3; ++j) g.gunFlashMesh(j) = g.scene.CreateMesh("flash");
    for (int j = 0; j <= 10; ++j) {
        g.bloodPoolMesh(j) = g.scene.CreateMesh("pool");
        g.bloodPoolMesh(j).AddFloor(0, -1, -1, 1, 1, 0, 1, 1);
    }
    for (int j = 0; j <= 20; ++j) g.bulletHoleMesh(j) = g.scene.CreateMesh("hole");
    // What a whole drawn frame needs besides (the return to the course draws its own).
    g.iceMesh = g.scene.CreateMesh("ice");
    g.fenceMesh = g.scene.CreateMesh("fence");
    for (int j = 0; j <= 9; ++j) g.plumeMesh(j) = g.scene.CreateMesh("plume");
    for (int j = 0; j <= 19; ++j) g.sprayMesh(j) = g.scene.CreateMesh("spray");
    for (int j = 0; j <= 4; ++j) g.snowDomeMesh(j) = g.scene.CreateMesh("dome");
    g.explosionMesh = g.scene.CreateMesh("explosion");
    g.explosionMesh.AddFloor(0, -1, -1, 1, 1, 0, 1, 1);

    // The label doubles as the file name, so every sound gets a silent file of its own. The board
    // sounds are labelled sndBoard0 and sndBoard1 here, not sndBoard(0) and sndBoard(1) as
    // LoadSoundEffects has them.
    auto sound2D = [&](Sound2D& s, const char* label) {
        WriteSilentWav(dataFolder + "SFX/" + label + ".wav");
        s.Load(g.dataPath + "SFX\\" + label + ".wav", label);
    };
    auto sound3D = [&](Sound3D& s, const char* label) {
        WriteSilentWav(dataFolder + "SFX/" + label + ".wav");
        s.Load(g.dataPath + "SFX\\" + label + ".wav", label);
    };
    sound2D(g.sndPistol, "sndPistol");
    sound2D(g.sndUzi, "sndUzi");
    sound2D(g.sndCockGun, "sndCockGun");
    sound2D(g.sndImpact, "sndImpact");
    sound2D(g.sndBoard(0), "sndBoard0");
    sound2D(g.sndBoard(1), "sndBoard1");
    sound2D(g.sndAddPoint, "sndAddPoint");
    sound2D(g.sndJump, "sndJump");
    sound3D(g.sndExplode, "sndExplode");
    sound3D(g.sndMetalClank, "sndMetalClank");
    sound3D(g.sndLightOut, "sndLightOut");
    sound3D(g.sndHitHard, "sndHitHard");
    sound3D(g.sndEnemyPistol, "sndEnemyPistol");
    sound3D(g.sndEnemyPistolLow, "sndEnemyPistolLow");

    g.TimeElapsed = 1;
    g.health = 1;
    g.mouseInvert = 1;
    g.lookPitch = 0;
    g.lookYaw = 0;
    g.ang = 0;
    g.lightLevel = 1;
    // Throws away the calls recorded while loading, so a test sees only the ones it causes. This
    // has to stay last.
    eng::TakeSoundCalls();
}

// Takes the function by value, which lets SetUp pass the member ground itself. A test may call
// this again for another landscape; the earlier terrain is then destroyed first.
void CombatTest::BuildTerrain(std::function<float(float, float)> height) {
    auto& g = G();
    ground = std::move(height);
    std::ofstream(dataFolder + "ground.hmi") << "fixture";
    auto heights = ground;
    eng::SetHeightMapLoader([heights](const std::string&, eng::HeightMapData* out, std::string*) {
        // 201 samples a side at 20 units apart cover 0 to 4000 both ways. Sample (3, 2) lands at
        // index 3 + 2 * 201 = 405 and holds the height at (60, 40). SetScale below must use the
        // same 20, or the ground would no longer match the function.
        out->width = out->depth = 201;
        out->heights.resize(201 * 201);
        for (int j = 0; j < 201; ++j)
            for (int i = 0; i < 201; ++i) out->heights[static_cast<size_t>(i + j * 201)] = heights(i * 20.0f, j * 20.0f);
        return true;
    });
    if (g.terrain.Exists()) g.terrain.Destroy();
    g.terrain = Terrain::Create();
    g.terrain.LoadHeightMap("ground.hmi");
    g.terrain.SetScale(20, 1, 20);
}

void CombatTest::AddEnemy(int e, float x, float y, float z, int weapon) {
    auto& g = G();
    g.enemies(e).startX = x;
    g.enemies(e).startY = y;
    g.enemies(e).startZ = z;
    g.enemies(e).weapon = static_cast<GameState::Integer>(weapon);
    // The count only grows: adding enemy 3 first makes it 3, with 1 and 2 included as they stand,
    // and adding enemy 1 afterwards leaves it at 3.
    if (g.enemyCount < e) g.enemyCount = static_cast<GameState::Integer>(e);
}

void CombatTest::ShowInSet(int k, int e) {
    auto& g = G();
    g.setEnemy(k) = static_cast<GameState::Integer>(e);
    // Only the name is recorded; no animation is started on the actor here.
    g.enemyAnim(k) = "StandingMainIdle";
    g.setCorpse(k) = false;
    float x = g.enemies(e).startX, y = g.enemies(e).startY, z = g.enemies(e).startZ;
    g.enemyActor(k).SetPosition(x, y, z);
    g.enemyGun(k).SetPosition(x, y, z);
    g.enemyGun(k + 2).SetPosition(x, y, z);
    // The zones go 20 units below the feet. At 4 units either way they span y - 24 to y - 16,
    // clear of the body above y, so a shot at the body meets no zone until a test moves one there.
    for (Actor* zone : {&g.enemyRightLeg(k), &g.enemyLeftLeg(k), &g.enemyRightArm(k), &g.enemyLeftArm(k),
                        &g.enemyHead(k)})
        zone->SetPosition(x, y - 20, z);
}

void CombatTest::AdvanceAnimations(double seconds) {
    eng::TheWorld().actors.ForEach([seconds](eng::Handle, eng::ActorObject& a) {
        // No animation is set on this actor, and a negative index must not reach the list below.
        if (a.animation < 0) return;
        const eng::Animation& anim = a.model->animations[static_cast<size_t>(a.animation)];
        // Wraps round in both directions. With 60 frames, 55 plus 10 gives 5; played backwards, 5
        // minus 10 leaves -5, since fmod keeps the sign, and the next line turns that into 55.
        double frame = std::fmod(a.frame + a.speed * anim.framesPerSpeedSecond * seconds, anim.frameCount);
        a.frame = static_cast<float>(frame < 0 ? frame + anim.frameCount : frame);
    });
}

void CombatTest::SetSetFrame(int k, float frame) { G().enemyActor(k).SetCurrentFrame(frame); }

eng::MeshObject& CombatTest::MeshState(const Mesh& m) { return eng::TheWorld().meshes.Get(m.handle(), "test"); }
eng::ActorObject& CombatTest::ActorState(const ActorBase& a) { return eng::TheWorld().actors.Get(a.handle(), "test"); }

// Keeps the calls whose object and operation both match exactly, in their recorded order.
std::vector<eng::SoundCall> CombatTest::Calls(const std::vector<eng::SoundCall>& calls, const std::string& object,
                                              const std::string& operation) {
    std::vector<eng::SoundCall> out;
    for (const eng::SoundCall& c : calls)
        if (c.object == object && c.operation == operation) out.push_back(c);
    return out;
}

// A 20 by 20 wall facing along x, with its centre at the given point.
Mesh CombatTest::SquareMesh(float x, float y, float z) {
    Mesh m = G().scene.CreateMesh("square");
    m.AddQuad(0, {0, -10, -10}, {0, 10, -10}, {0, -10, 10}, {0, 10, 10}, 1, 1);
    m.SetPosition(x, y, z);
    return m;
}

int CombatTest::PuffsInUse() const {
    int n = 0;
    // Each comparison adds 0 or 1; a puff counts as in use while its opacity is above zero.
    for (int j = 0; j <= 9; ++j) n += G().puffOpacity(j) > 0;
    return n;
}
