/*
 * Builds the world that the riding tests run in and reads back what happened there. SetUp writes
 * the files the game loads, opens a headless game and fills the shared state behind G() with a
 * rider, terrain, lights, sounds and effect meshes. A test then shapes the ground, places the
 * rider on it and runs game code, after which SoundsPlayed and Rendered report from the engine's
 * logs. The ground has to be shaped before the rider is placed, because the rider's height is read
 * from it.
 */
#include "riding_fixture.h"

#include <cmath>

#include "engine/math3d.h"
#include "engine/model.h"
#include "engine/texture_registry.h"
#include "engine/world.h"
#include "state/numbers.h"
#include "support/data_folders.h"
#include "support/game_boot.h"
#include "support/headless_game.h"

namespace {

// RiderFixtureModel turns each name into a clip of the same length, 40 frames, which takes about
// 1.33 seconds at 30 frames a second. Game code and tests pick clips by these exact spellings.
const char* const kRiderAnimations[] = {
    "MainIdle", "IdleToGoing", "MainGoing", "GoingToIdle", "SpeedStruggle", "TurnLeft1", "TurningLeft",
    "TurnLeft2", "TurnRight1", "TurningRight", "TurnRight2", "GoingToHunched", "MainHunched", "HunchedLeft1",
    "HunchingLeft", "HunchedLeft2", "HunchedRight1", "HunchingRight", "HunchedRight2", "Jumping",
    "HunchedToAirborne", "GoingToAirborne", "Airborne", "Landing", "AirborneToGoing", "Trick-Crail1",
    "Trick-Crail2", "Trick-Crail3", "Trick-IndyNosebone1", "Trick-IndyNosebone2", "Trick-IndyNosebone3",
    "Trick-Method1", "Trick-Method2", "Trick-Method3", "Trick-Iguana1", "Trick-Iguana2", "Trick-Iguana3",
    "Trick-Nuclear1", "Trick-Nuclear2", "Trick-Nuclear3", "Trick-Tailgrab1", "Trick-Tailgrab2",
    "Trick-Tailgrab3", "WipeoutMajor", "WipeoutMinor", "Collision", "WipeoutExtension", "WipeoutGetup1",
    "WipeoutGetup2", "BulletHit", "Sitting"};

// A chain of 26 bones, 1 unit apart upward from the model's origin, so bone
// 14 sits 14 units above the rider's position. Five bone controllers.
std::shared_ptr<eng::ModelData> RiderFixtureModel() {
    auto model = std::make_shared<eng::ModelData>();
    int parent = -1;
    // Each returned bone becomes the parent of the next, so the 1-unit offsets add up along the
    // chain. The first bone has no parent (-1) and no offset.
    for (int b = 0; b < 26; ++b) parent = model->AddBone("bone" + std::to_string(b), parent, Vector{0, b == 0 ? 0.0f : 1.0f, 0});
    int group = model->AddGroup("body");
    eng::Vertex a, b, c;
    a.position = {-1, 0, 0};
    b.position = {1, 0, 0};
    c.position = {0, 2, 0};
    model->AddTriangle(group, a, b, c);
    model->SetPart(group, 1, 0);
    model->partVariants = {1, 3};
    for (int i = 0; i < 5; ++i) model->SetController(i, i, Vector{0, 0, 1}, 0);
    // 30 frames a second at speed 1: one frame per frame of a 30 Hz run.
    for (const char* name : kRiderAnimations) model->AddAnimation(name, kFixtureAnimFrames, 30);
    model->Finalize();
    return model;
}


// Stores a single opaque white pixel under the given name, enough for code that looks a texture up
// by name.
void NameTexture(const std::string& name) {
    eng::TextureData data;
    data.name = name;
    data.width = data.height = 1;
    data.rgba = {255, 255, 255, 255};
    eng::StoreTexture(std::move(data));
}

// Fills each slot between the pool's own bounds, so a resized pool needs no change here. A mesh is
// named after its slot, for example puff7, and the drawing tests compare those names.
template <class Pool>
void MakeMeshes(Pool& pool, const std::string& name) {
    for (int i = pool.Lower(); i <= pool.Upper(); ++i) {
        pool(i) = G().scene.CreateMesh(name + std::to_string(i));
        pool(i).AddFloor(0, -1, -1, 1, 1, 0, 1, 1);
    }
}

}  // namespace

void RidingWorld::SetUp() {
    dataFolder = support::FolderForThisTest("riding");
    for (const char* sound : {"jump", "bimpact", "wind", "snowblow"})
        WriteSilentWav(dataFolder + "SFX/" + sound + ".wav");
    // The contents don't matter, since the model loader installed below ignores the path it is
    // given.
    support::WriteFile(dataFolder + "rider.fixture", "fixture");
    support::OpenGameOver(dataFolder, 1);

    auto& g = G();
    g.TimeElapsed = 1.0f;
    g.mouseInvert = 1;
    g.drawDistance = 3000;

    // Has to be in place before LoadModel. Each load builds a new fixture model, whatever the
    // path.
    eng::SetModelLoader([](const std::string&, std::string*) { return RiderFixtureModel(); });
    g.riderModel = ModelActor::Create();
    g.riderModel.LoadModel("rider.fixture");
    g.riderModel.SetAnimationByName("MainGoing");

    // ShapeTerrain finds the engine's terrain through this handle, so the terrain must exist
    // before FlatTerrain runs.
    g.terrain = Terrain::Create();
    FlatTerrain();

    // The sun, the floodlight lights and the two muzzle-flash lights.
    for (int light = 1; light <= 7; ++light) g.lightEngine.CreateLight(LightDescription{});
    g.soundEngine.Init();
    g.soundListener = g.soundEngine.GetListener();
    g.sndJump.Load(g.dataPath + "SFX\\jump.wav", "sndJump");
    g.sndImpact.Load(g.dataPath + "SFX\\bimpact.wav", "sndImpact");
    g.sndWind.Load(g.dataPath + "SFX\\wind.wav", "sndWind");
    g.sndBlower.Load(g.dataPath + "SFX\\snowblow.wav", "sndBlower");

    for (const char* name : {"bloodpool", "bloodsplat", "reset1", "reset2", "reset3", "reset4"}) NameTexture(name);
    MakeMeshes(g.bloodPoolMesh, "bloodpool");
    MakeMeshes(g.bulletHoleMesh, "bullethole");
    MakeMeshes(g.sprayMesh, "spray");
    MakeMeshes(g.puffMesh, "puff");
    MakeMeshes(g.snowDomeMesh, "snowdome");
    MakeMeshes(g.plumeMesh, "plume");
    g.iceMesh = g.scene.CreateMesh("ice");
    g.fenceMesh = g.scene.CreateMesh("fence");
    g.explosionMesh = g.scene.CreateMesh("explosion");
    for (int w = 0; w <= 10; ++w) g.bloodPoolGrowth(w) = 0;
    // Empties the sound log, so that a test doesn't see calls recorded during set-up.
    eng::TakeSoundCalls();
}

void RidingWorld::TearDown() { support::EndGameTest(dataFolder); }

// Samples lie row by row, with x along a row and z choosing the row. With 3 cells and a step of
// 10, the sample at i = 2, j = 1 has index 5 and gets the height for x 20, z 10. The defaults put
// the last sample at 63 * 16 = 1008 units.
void RidingWorld::ShapeTerrain(const std::function<float(float, float)>& height, int cells, float step) {
    eng::TerrainObject& t = eng::TheWorld().terrains.Get(G().terrain.handle(), "test terrain");
    t.map.width = t.map.depth = cells;
    t.map.heights.resize(static_cast<size_t>(cells) * cells);
    for (int j = 0; j < cells; ++j)
        for (int i = 0; i < cells; ++i) t.map.heights[static_cast<size_t>(i + j * cells)] = height(i * step, j * step);
    // Must use the same step as the sampling above, or heights would appear at other x and z than
    // the function was asked for.
    t.scale = {step, 1, step};
}

void RidingWorld::SlopeTerrain(float degrees) {
    // Height gained per unit of x: 45 degrees gives 1, so the ground at x = 100 is 100 high.
    float rise = std::tan(degrees * eng::kPi / 180.0f);
    ShapeTerrain([rise](float x, float) { return x * rise; });
}

// Call it after shaping the terrain. It clears the heading, turn, vertical speed and airborne flag
// but leaves the forward speed alone.
void RidingWorld::StandRiderAt(float x, float z) {
    auto& g = G();
    g.riderX = x;
    g.riderZ = z;
    g.ang = 0;
    g.turnchar = 0;
    g.groundHeight = g.terrain.GetHeight(x, z);
    g.riderY = g.groundHeight + 2;
    g.airborne = false;
    g.vertSpeed = 0;
}

void RidingWorld::PlayAt(const std::string& anim, float frame) {
    auto& g = G();
    g.currentAnim = anim;
    g.riderModel.SetAnimationByName(anim);
    g.riderModel.SetCurrentFrame(frame);
}

// Taking the log empties it, so calls other than Play are dropped here too and can't be read
// later.
std::vector<std::string> RidingWorld::SoundsPlayed() {
    std::vector<std::string> played;
    for (const eng::SoundCall& call : eng::TakeSoundCalls())
        if (call.operation == "Play") played.push_back(call.object);
    return played;
}

// Reads in drawing order and clears nothing, so names from an earlier render into the same frame
// are still included.
std::vector<std::string> RidingWorld::Rendered() const {
    std::vector<std::string> names;
    for (const eng::Draw3D& d : eng::CurrentFrame().renders) names.push_back(d.name);
    return names;
}
