/*
 * Checks what RenderWorld draws, in which order, and what it leaves out. Tests fill the shared
 * state with meshes and actors that carry telling names, render once and look for those names in
 * the engine's record of the frame. The fixture sets a culling distance of 1000 and hides the
 * optional effects, so a test turns on just what it wants to see. The last test covers the menu
 * view, where the camera's path and the flat picture tiles are compared as well.
 */
#include <algorithm>

#include <gmock/gmock.h>

#include "engine/world.h"
#include "rider/rider.h"
#include "view/view.h"
#include "riding_fixture.h"
#include "frame/frame.h"

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class WorldDrawing : public RidingWorld {
protected:
    void SetUp() override {
        RidingWorld::SetUp();
        auto& g = G();
        g.inMenu = false;
        g.drawDistance = 1500;  // culling distance 1000
        g.lightLevel = 0.5f;
        g.bloodEffects = true;
        // The clock counts seconds here. With it at 30000, the explosion time of 0 set next is
        // long past, so no explosion shows unless a test asks for one.
        eng::SetScriptClock(30000);
        g.explosionFrameTime = 0;
        for (int i = 0; i <= 19; ++i) g.sprayVisible(i) = false;
        for (int j = 0; j <= 9; ++j) g.puffOpacity(j) = 0;
    }
    // The record is emptied first because RenderWorld adds to it. Without that, a second Draw in
    // one test would still find the names of the first.
    std::vector<std::string> Draw() {
        eng::CurrentFrame().renders.clear();
        RenderWorld();
        return Rendered();
    }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The name given here is the one that turns up in Rendered, which lets a test follow a single
    // mesh.
    Mesh Named(const std::string& name) { return G().scene.CreateMesh(name); }
};

TEST_F(WorldDrawing, TheGameViewDrawsSolidThingsFirstAndEffectsLast) {
    auto& g = G();
    auto named = [](const std::string& name) { return Actor::Create().Duplicate(name); };
    g.enemyCount = 1;
    // Two body sets are filled although there is one enemy, because both sets are expected in the
    // drawing. Guns 1 and 2 are the pistols of the sets, guns 3 and 4 their uzis.
    for (int k = 1; k <= 2; ++k) {
        std::string set = std::to_string(k);
        g.enemyActor(k) = named("body" + set);
        g.enemyGun(k) = named("pistol" + set);
        g.enemyGun(k + 2) = named("uzi" + set);
        g.enemyRightLeg(k) = named("rightleg" + set);
        g.enemyLeftLeg(k) = named("leftleg" + set);
        g.enemyRightArm(k) = named("rightarm" + set);
        g.enemyLeftArm(k) = named("leftarm" + set);
        g.enemyHead(k) = named("head" + set);
    }
    g.setEnemy(1) = 1;
    g.setEnemy(2) = 0;  // one enemy: the second set shows no record and holds the pistol
    // Weapon 1 makes set 1 show its uzi, gun 3, in place of its pistol.
    g.enemies(1).weapon = 1;
    g.bannerCount = 1;
    g.bannerActor(1) = named("banner1");
    g.floodlightCount = 1;
    g.floodlights(1).poleMesh = Named("pole1");
    g.floodlights(1).lampMesh = Named("lamp1");
    g.floodlightDistance(1) = 10;
    g.treeCount = 1;
    g.treeMesh(1) = Named("tree1");
    // Placed right at the far view point, so its distance is 0 and culling can't remove it.
    g.trees(1).x = g.viewFarX;
    g.trees(1).z = g.viewFarZ;
    g.snowMachineCount = 1;
    g.snowMachines(1).mesh = Named("machine1");
    g.snowMachineDistance(1) = 10;
    g.dangerSignCount = 1;
    g.dangerSignMesh(1) = Named("sign1");
    // The spray pool has slots 0 to 19, so starting from 18 the expected order runs past the end:
    // 18, 19, 0.
    g.sprayNewest = 18;
    g.sprayVisible(18) = g.sprayVisible(19) = g.sprayVisible(0) = true;
    // A twentieth of a second before the clock, inside the time the explosion stays visible.
    g.explosionFrameTime = 29999.95f;
    g.puffOpacity(2) = 0.5f;
    g.puffOpacity(7) = 0.5f;
    g.fallingSnow = g.levelHasSnowfall = true;
    // The five snow domes wrap in the same way: 3, 4, 0, 1, 2.
    g.snowDomeNewest = 3;

    std::vector<std::string> drawn = Draw();
    const auto& renders = eng::CurrentFrame().renders;
    // Stops the test here if the list is too short, since the next lines index it directly.
    ASSERT_GE(renders.size(), 3u);
    EXPECT_EQ(renders[0].kind, eng::Draw3D::Kind::kSky);
    EXPECT_EQ(renders[1].kind, eng::Draw3D::Kind::kTerrain);
    EXPECT_EQ(renders[2].kind, eng::Draw3D::Kind::kModelActor);

    std::vector<std::string> want;
    for (const char* set : {"1", "2"})
        for (const char* part : {"body", set[0] == '1' ? "uzi" : "pistol", "rightleg", "leftleg", "rightarm", "leftarm",
                                 "head"})
            want.push_back(std::string(part) + set);
    want.push_back("ice");
    // All 11 pools and 21 bullet holes are expected although this test sets none of them up; with
    // blood effects on, a pool is drawn even at growth 0.
    for (int i = 0; i <= 10; ++i) want.push_back("bloodpool" + std::to_string(i));
    for (int i = 0; i <= 20; ++i) want.push_back("bullethole" + std::to_string(i));
    // Ring pools newest first; the plume (drawn by the effects between the
    // fence and the explosion) is left out here.
    for (const char* n : {"banner1", "pole1", "lamp1", "tree1", "machine1", "spray18", "spray19", "spray0", "fence",
                          "explosion", "sign1", "puff7", "puff2", "snowdome3", "snowdome4", "snowdome0", "snowdome1",
                          "snowdome2"})
        want.push_back(n);
    std::vector<std::string> rest;
    // Starts after the sky, terrain and rider checked above. The rfind call matches at position 0
    // alone, so it drops names that begin with plume.
    for (size_t i = 3; i < drawn.size(); ++i)
        if (drawn[i].rfind("plume", 0) != 0) rest.push_back(drawn[i]);
    EXPECT_THAT(rest, ElementsAreArray(want));
}

TEST_F(WorldDrawing, SkyGetsTheLongFarPlaneAndTheWorldTheDrawDistance) {
    // The sky is drawn first with its own far plane, so the value left after rendering is the one
    // the world was drawn with.
    RenderWorld();
    EXPECT_FLOAT_EQ(eng::TheWorld().scene.farPlane, 1500);
    EXPECT_FLOAT_EQ(eng::TheWorld().scene.fovDegrees, 70);
}

TEST_F(WorldDrawing, ThingsExactlyAtTheCullingDistanceAreNotDrawn) {
    auto& g = G();
    // Trees are measured from this point. They lie 1000, 999.9 and 1100 away, each along a single
    // axis so that the distance comes out without rounding trouble, and just the second is closer
    // than 1000.
    g.viewFarX = 500;
    g.viewFarZ = 500;
    g.treeCount = 3;
    g.treeMesh(1) = Named("at D");
    g.trees(1).x = 1500;
    g.trees(1).z = 500;
    g.treeMesh(2) = Named("inside D");
    g.trees(2).x = 500;
    g.trees(2).z = 1499.9f;
    g.treeMesh(3) = Named("beyond D");
    g.trees(3).x = -600;
    g.trees(3).z = 500;
    g.snowMachineCount = 2;
    g.snowMachines(1).mesh = Named("machine at D");
    // Machines are culled by this stored distance, so they need no position here. The floodlight
    // below works the same way at this light level.
    g.snowMachineDistance(1) = 1000;
    g.snowMachines(2).mesh = Named("machine inside");
    g.snowMachineDistance(2) = 999.9f;
    g.floodlightCount = 1;
    g.floodlights(1).poleMesh = Named("pole at D");
    g.floodlights(1).lampMesh = Named("lamp at D");
    g.floodlightDistance(1) = 1000;
    std::vector<std::string> drawn = Draw();
    EXPECT_FALSE(Has(drawn, "at D"));
    EXPECT_TRUE(Has(drawn, "inside D"));
    EXPECT_FALSE(Has(drawn, "beyond D"));
    EXPECT_FALSE(Has(drawn, "machine at D"));
    EXPECT_TRUE(Has(drawn, "machine inside"));
    EXPECT_FALSE(Has(drawn, "pole at D"));
    EXPECT_FALSE(Has(drawn, "lamp at D"));
}

TEST_F(WorldDrawing, OnBrightLevelsFloodlightsAreMeasuredFromTheNearViewPoint) {
    auto& g = G();
    g.lightLevel = 1.0f;  // the floodlight lights do not run, their distances go stale
    g.viewNearX = 0;
    g.viewNearZ = 0;
    g.floodlightCount = 2;
    g.floodlights(1).poleMesh = Named("near pole");
    g.floodlights(1).lampMesh = Named("near lamp");
    // 100 from the near view point, so it is drawn in spite of the stored 5000. The second light
    // is 2000 away and stays out in spite of its stored 0.
    g.floodlights(1).x = 100;
    g.floodlightDistance(1) = 5000;  // stale
    g.floodlights(2).poleMesh = Named("far pole");
    g.floodlights(2).lampMesh = Named("far lamp");
    g.floodlights(2).x = 2000;
    g.floodlightDistance(2) = 0;  // stale
    std::vector<std::string> drawn = Draw();
    EXPECT_TRUE(Has(drawn, "near pole"));
    EXPECT_TRUE(Has(drawn, "near lamp"));
    EXPECT_FALSE(Has(drawn, "far pole"));
}

TEST_F(WorldDrawing, BloodEffectsOffHidesPoolsAndBloodPuffsButNotSnowPuffs) {
    auto& g = G();
    g.bloodEffects = false;
    // Growth above 0 shows that the option hides the pool, not its lack of size. The two puffs
    // have equal opacity and differ just in the blood flag.
    g.bloodPoolGrowth(2) = 0.5f;
    g.puffOpacity(1) = 0.4f;
    g.puffIsBlood(1) = true;
    g.puffOpacity(4) = 0.4f;
    g.puffIsBlood(4) = false;
    std::vector<std::string> drawn = Draw();
    for (int i = 0; i <= 10; ++i) EXPECT_FALSE(Has(drawn, "bloodpool" + std::to_string(i)));
    EXPECT_FALSE(Has(drawn, "puff1"));
    EXPECT_TRUE(Has(drawn, "puff4"));
    // The pools still age.
    PlaceRiderAndCamera();
    EXPECT_GT(g.bloodPoolGrowth(2), 0.5f);
}

TEST_F(WorldDrawing, TheExplosionShowsForATenthOfASecondAfterItsLastFrame) {
    auto& g = G();
    // Near 30000 a float moves in steps of about 0.002, fine enough to keep 0.09 and 0.11 on
    // either side of the 0.1 limit.
    g.explosionFrameTime = 30000 - 0.09f;
    EXPECT_TRUE(Has(Draw(), "explosion"));
    g.explosionFrameTime = 30000 - 0.11f;
    EXPECT_FALSE(Has(Draw(), "explosion"));
}

TEST_F(WorldDrawing, FallingSnowNeedsTheOptionAndALevelWithSnowfall) {
    auto& g = G();
    g.fallingSnow = true;
    g.levelHasSnowfall = false;
    // One dome stands for the set. Each half of the test turns on one of the two conditions and
    // expects no snow.
    EXPECT_FALSE(Has(Draw(), "snowdome0"));
    g.fallingSnow = false;
    g.levelHasSnowfall = true;
    EXPECT_FALSE(Has(Draw(), "snowdome0"));
}

TEST_F(WorldDrawing, TheMenuBackdropCirclesTheSeatedRiderUnderAFaintPicture) {
    auto& g = G();
    g.inMenu = true;
    g.orbitAngle = 1.0f;
    g.bannerCount = 1;
    g.bannerActor(1) = Actor::Create();
    g.riderModel.SetPosition(100, 50, 200);
    RenderWorld();
    // One render moves the orbit on by 0.002, and the camera is placed after that, so the
    // positions below use 1.002. The eye circles the rider at a radius of 25 and 12 above him: 50
    // + 12 = 62.
    EXPECT_FLOAT_EQ(g.orbitAngle, 1.002f);
    Vector eye = g.camera.GetPosition();
    EXPECT_NEAR(eye.x, 100 + 25 * std::cos(1.002f), 1e-3);
    EXPECT_NEAR(eye.y, 62, 1e-3);
    EXPECT_NEAR(eye.z, 200 + 25 * std::sin(1.002f), 1e-3);

    // Single meshes are left out, so the check covers the order of the large passes and not each
    // mesh of the scene.
    std::vector<eng::Draw3D::Kind> kinds;
    for (const eng::Draw3D& d : eng::CurrentFrame().renders)
        if (d.kind != eng::Draw3D::Kind::kMesh) kinds.push_back(d.kind);
    EXPECT_THAT(kinds, ElementsAre(eng::Draw3D::Kind::kSky, eng::Draw3D::Kind::kTerrain,
                                   eng::Draw3D::Kind::kModelActor, eng::Draw3D::Kind::kAllMeshes,
                                   eng::Draw3D::Kind::kActor));
    EXPECT_EQ(eng::CurrentFrame().renders[3].name, "ice");

    const auto& draws = eng::CurrentFrame().draws;
    // The flat picture is four tiles of 512 units that together cover 1024 by 1024. The count is
    // asserted because the loop below indexes the list.
    ASSERT_EQ(draws.size(), 4u);
    struct Tile {
        const char* texture;
        float x1, y1, x2, y2;
        float a[4];
    } tiles[] = {
        {"reset1", 0, 0, 512, 512, {0.2f, 0.2f, 0.3f, 0.3f}},
        {"reset2", 512, 0, 1024, 512, {0.2f, 0.7f, 0.3f, 0.7f}},
        {"reset3", 0, 512, 512, 1024, {0.3f, 0.3f, 0.2f, 0.2f}},
        {"reset4", 512, 512, 1024, 1024, {0.3f, 0.7f, 0.2f, 0.7f}},
    };
    for (int i = 0; i < 4; ++i) {
        const eng::Draw2D& d = draws[static_cast<size_t>(i)];
        const Tile& t = tiles[i];
        // The lookup by name works because SetUp stored a texture for each of the four tiles.
        EXPECT_EQ(d.textureIndex, EngineGlobals::GetTexture(t.texture)) << t.texture;
        EXPECT_EQ(d.x1, t.x1);
        EXPECT_EQ(d.y1, t.y1);
        EXPECT_EQ(d.x2, t.x2);
        EXPECT_EQ(d.y2, t.y2);
        // The tiles are plain white and just the alpha changes from corner to corner, at most 0.7,
        // so the scene behind stays visible.
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(d.colors[static_cast<size_t>(c)], EngineGlobals::RGBA(1, 1, 1, t.a[c])) << t.texture << " corner " << c;
    }
}

}  // namespace
