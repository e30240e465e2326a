// The animated models and the templates every level copies.
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/asset_stages.h"

namespace {

int Texture(const char* name) { return EngineGlobals::GetTexture(name); }
int Material(const char* name) { return EngineGlobals::GetMaterial(name); }

// The scale is the same as the body's in LoadEnemyBody. Change both together, or limbs, head and
// guns no longer fit the body.
Actor LoadEnemyPart(const char* file, float animationSpeed, const char* material) {
    Actor part = Actor::Create();
    part.LoadXFile(file);
    part.SetScale(0.45f, 0.45f, 0.45f);
    part.SetAnimationSpeed(animationSpeed);
    part.SetMaterial(Material(material));
    return part;
}

Mesh LoadMesh(const char* file) {
    Mesh mesh = G().scene.CreateMesh("");
    mesh.LoadXFile(file);
    return mesh;
}

}  // namespace

// The number after each texture is the slot of the rider model it fills; both guns are textured
// here, whichever one is shown.
void LoadRiderModel() {
    auto& g = G();
    g.riderModel = ModelActor::Create();
    g.riderModel.LoadModel(model_file::kRider);
    g.riderModel.SetMaterial(Material("master"));
    g.riderModel.SetScale(0.3f, 0.3f, 0.3f);
    g.riderModel.SetAnimationSpeed(1.0f);
    g.riderModel.SetTexture(Texture("chartex"), 0);
    g.riderModel.SetTexture(Texture("board2"), 1);
    g.riderModel.SetTexture(Texture("pistol"), 2);
    g.riderModel.SetTexture(Texture("uzi"), 3);
}

void LoadEnemyBody(int set) {
    auto& g = G();
    Actor& body = g.enemyActor(set) = Actor::Create();
    body.LoadXFile(model_file::kEnemyBody);
    body.SetScale(0.45f, 0.45f, 0.45f);
    body.SetAnimationByName("StandingMainIdle");
    body.SetAnimationSpeed(30);
    // The face in slot 1 is numbered from 1: a draw of 0.5 gives Int(4.5) + 1, so "face5".
    body.SetTexture(Texture("enemytex"), 0);
    // Each model set wears one of the nine faces, drawn on its own.
    body.SetTexture(EngineGlobals::GetTexture("face" + std::to_string(static_cast<int>(Int(Rnd() * 9)) + 1)), 1);
    body.SetMaterial(Material("master"));
}

// Separate limbs and a head with the invisible material, at the body's scale and animation speed.
// They must be given the same animations as the body to stay in line with it.
void LoadEnemyHitZones(int set) {
    auto& g = G();
    g.enemyRightLeg(set) = LoadEnemyPart(model_file::kRightLeg, 30, "invisible");
    g.enemyLeftLeg(set) = LoadEnemyPart(model_file::kLeftLeg, 30, "invisible");
    g.enemyRightArm(set) = LoadEnemyPart(model_file::kRightArm, 30, "invisible");
    g.enemyLeftArm(set) = LoadEnemyPart(model_file::kLeftArm, 30, "invisible");
    g.enemyHead(set) = LoadEnemyPart(model_file::kHead, 30, "invisible");
}

// Each set owns both guns: sets 1 and 2 have their pistols in slots 1 and 2 and their uzis in 3
// and 4. A third set would put its pistol over the first set's uzi.
void LoadEnemyGuns(int set) {
    auto& g = G();
    g.enemyGun(set) = LoadEnemyPart(model_file::kPistol, 30, "master");
    g.enemyGun(set).SetTexture(Texture("pistol"));
    g.enemyGun(set + 2) = LoadEnemyPart(model_file::kUzi, 30, "master");
    g.enemyGun(set + 2).SetTexture(Texture("uzi"));
}

// No texture or material is set here, because ReadBanners gives each copy its own.
void LoadBannerTemplate() {
    auto& g = G();
    g.bannerActor(0) = Actor::Create();
    g.bannerActor(0).LoadXFile(model_file::kBanner);
}

// Texture, material and, for floodlights and snow machines, scale are set on the templates, since
// the level readers only place and turn those copies. The pine gets no scale here: each copied
// tree sets its own.
void LoadStaticTemplates() {
    auto& g = G();
    Mesh& pine = g.treeMesh(0) = LoadMesh(model_file::kPine);
    pine.SetMaterial(Material("master"));
    pine.SetTexture(Texture("3Dpine"));
    pine.SetTransparency({.alphaTest = true, .alphaReference = 128, .blended = true});
    // Slot 800 is also the last tree's, so a level with 800 trees replaces this mesh.
    g.treeMesh(800) = g.scene.CreateMesh("");

    Mesh& pole = g.floodlights(0).poleMesh = LoadMesh(model_file::kFloodlightPole);
    pole.SetTexture(Texture("floodlighttex"));
    pole.SetScale(15, 20, 15);
    pole.SetMaterial(Material("master"));
    // The lamp has the pole's scale so the two fit, but the fullbright material that run resets
    // also put back.
    Mesh& lamp = g.floodlights(0).lampMesh = LoadMesh(model_file::kFloodlightLamp);
    lamp.SetTexture(Texture("floodlighttex"));
    lamp.SetScale(15, 20, 15);
    lamp.SetMaterial(Material("fullbright"));

    Mesh& machine = g.snowMachines(0).mesh = LoadMesh(model_file::kSnowMachine);
    machine.SetTexture(Texture("snowmachinetex"));
    machine.SetScale(25, 25, 25);
    machine.SetMaterial(Material("master"));
    machine.SetTransparency({.alphaTest = true, .alphaReference = 128, .blended = true});

    Mesh& post = g.finishPostMesh(0) = LoadMesh(model_file::kFinishPost);
    post.SetTexture(Texture("finishpost"));
    post.SetMaterial(Material("master"));
}
