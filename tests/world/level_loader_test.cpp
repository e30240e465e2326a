// Loading levels: the header's light, terrain and sky, the sections in any
// order, the objects each record builds, and the previous level's removal.
#include <algorithm>
#include <cmath>
#include <sstream>

#include <gmock/gmock.h>

#include "engine/context.h"
#include "engine/texture_store.h"
#include "frame/frame_steps.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"
#include "support/data_folders.h"
#include "world/level_overview.h"
#include "world_fixture.h"

namespace {

// Writes level files into the data folder, loads them through the real loader and checks what that
// leaves in the shared game record, the engine's world and the texture store. SetUp loads
// everything first, so a test starts with a level already in the world, and several tests load a
// second one to see what is removed, replaced or kept. The table of broken levels serves two
// readers: the loader, which ends the program, and the overview, which reports the same place and
// returns.
class LevelLoaderTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadEverything();
    }
};

// Builds a complete tree section whose record k stands at x = 10k and z = 20k; with the default y
// and kind 0, the third record reads 30,10,60,0. The count line must match the number of records,
// because the loader reads by it.
std::string Trees(int count, int kind, float y = 10) {
    std::ostringstream s;
    s << "< TREES >\n" << count << "\n";
    for (int k = 1; k <= count; ++k) s << k * 10 << "," << y << "," << k * 20 << "," << kind << "\n";
    return s.str();
}

// The axis is a pointer to a member, so one loop serves x, y and z. An empty list returns the
// starting 1e30, so a caller must have corners to measure.
float Lowest(const std::vector<Vector>& corners, float Vector::*axis) {
    float low = 1e30f;
    for (const Vector& v : corners) low = std::min(low, v.*axis);
    return low;
}
float Highest(const std::vector<Vector>& corners, float Vector::*axis) {
    float high = -1e30f;
    for (const Vector& v : corners) high = std::max(high, v.*axis);
    return high;
}

TEST_F(LevelLoaderTest, AHeaderAndStartOnlyLevelIsAnEmptySlope) {
    LoadLevelText("Empty.lvl", LevelText(""));
    auto& g = G();
    EXPECT_EQ(g.levelMapName, "slope");
    EXPECT_EQ(g.treeCount + g.iceCount + g.fenceCount + g.floodlightCount + g.snowMachineCount +
                  g.dangerSignCount + g.enemyCount + g.bannerCount + g.pathNodeCount,
              0);
    EXPECT_FLOAT_EQ(g.startX, 100);
    EXPECT_FLOAT_EQ(g.startY, 200);
    EXPECT_FLOAT_EQ(g.startZ, 300);
    EXPECT_FLOAT_EQ(g.riderX, 100);
    EXPECT_FLOAT_EQ(g.riderZ, 300);
    // The fourth number of the start line is the heading, and it goes to both ang and turnchar.
    EXPECT_FLOAT_EQ(g.ang, 0.5f);
    EXPECT_FLOAT_EQ(g.turnchar, 0.5f);
    EXPECT_FLOAT_EQ(g.TimeElapsed, 0);
    // The frame loop's enemy and snow-machine steps stay out.
    for (FrameStepNumber step : {kStepEnemies, kStepUpdatePlume, kStepUpdateBlowerSource})
        EXPECT_FALSE(DefaultFrameStep(step).when()) << DefaultFrameStep(step).name;
}

TEST_F(LevelLoaderTest, TheTerrainComesFromTheHeightMapScaled) {
    // The map is deliberately not square, so that a swap of width and depth would show.
    WriteMap("steep", 3, 5, 4.0f);
    LoadLevelText("Steep.lvl", LevelText("", "steep"));
    const auto* terrain = eng::TheWorld().terrains.Find(G().terrain.handle());
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->map.width, 3);
    EXPECT_EQ(terrain->map.depth, 5);
    EXPECT_FLOAT_EQ(terrain->scale.x, 18);
    EXPECT_FLOAT_EQ(terrain->scale.y, 20);
    EXPECT_EQ(terrain->texture, EngineGlobals::GetTexture("snowtex"));
    EXPECT_FLOAT_EQ(terrain->textureScaleU, 16);
    // A height of 4 times the vertical scale of 20 gives 80; the point lies one grid step of 18
    // along both axes.
    EXPECT_FLOAT_EQ(G().terrain.GetHeight(18, 18), 80);
    EXPECT_EQ(eng::TheWorld().terrains.Count(), 1u);  // the menu level's terrain is gone
}

TEST_F(LevelLoaderTest, SectionsInEitherOrderBuildTheSameWorld) {
    const std::string trees = "< TREES >\n2\n10,0,10,0\n50,0,60,3\n";
    const std::string banners = "< BANNERS >\n2\n0,5,100,90,2\n40,5,140,0,3\n";
    struct World {
        std::vector<float> values;
        std::vector<int> textures;
    };
    // Copies the values out of the global record, because the next load overwrites it. Trees are
    // taken both from their table and from their meshes, so a mesh put in the wrong place shows
    // even if the table is right.
    auto snapshot = [] {
        auto& g = G();
        World w;
        for (int k = 1; k <= g.treeCount; ++k) {
            Vector p = g.treeMesh(k).GetPosition();
            w.values.insert(w.values.end(), {g.trees(k).x, g.trees(k).z, static_cast<float>(g.trees(k).kind), p.x, p.z});
        }
        for (int k = 1; k <= g.bannerCount; ++k) {
            w.values.insert(w.values.end(), {g.banners(k).x, g.banners(k).endAX, g.banners(k).endAZ, g.banners(k).endBX,
                                             g.banners(k).endBZ});
            w.textures.push_back(ActorOf(g.bannerActor(k)).looks[1].texture);
            w.textures.push_back(ActorOf(g.bannerActor(k)).looks[0].texture);
        }
        w.values.push_back(g.treeCount);
        w.values.push_back(g.bannerCount);
        return w;
    };
    LoadLevelText("A.lvl", LevelText(banners + trees));
    World first = snapshot();
    LoadLevelText("B.lvl", LevelText(trees + banners));
    World second = snapshot();
    EXPECT_EQ(first.values, second.values);
    EXPECT_EQ(first.textures, second.textures);
    EXPECT_EQ(G().bannerCount, 2);
    // The first banner's record ends in 2, which picks banner2. The snapshot stores look 1 ahead
    // of look 0, so the cloth comes before the post.
    EXPECT_EQ(first.textures[0], EngineGlobals::GetTexture("banner2"));
    EXPECT_EQ(first.textures[1], EngineGlobals::GetTexture("woodpost"));
}

TEST_F(LevelLoaderTest, UnknownValuesBetweenSectionsAreSkippedOneByOne) {
    // < HOUSES > is no tag the loader knows, so the tag, its count and its values are passed over
    // until < DANGERSIGNS >. The sign's z of 3 shows that reading resumed at the right value.
    LoadLevelText("Odd.lvl", LevelText("< TREES >\n1\n0,0,0,0\n< HOUSES >\n2\n5,5,\"x\"\n< DANGERSIGNS >\n1\n1,2,3\n"));
    EXPECT_EQ(G().treeCount, 1);
    EXPECT_EQ(G().dangerSignCount, 1);
    EXPECT_FLOAT_EQ(G().dangerSigns(1).z, 3);
}

TEST_F(LevelLoaderTest, TheOldLevelsObjectsAreRemovedFirst) {
    LoadLevelText("Forest.lvl", LevelText(Trees(200, 1) + "< BANNERS >\n3\n0,0,0,0,1\n1,0,0,0,1\n2,0,0,0,1\n"));
    std::vector<Mesh> oldTrees;
    // The handles are copied now, because after the second load the tables hold the new trees.
    for (int k = 1; k <= 200; ++k) oldTrees.push_back(G().treeMesh(k));
    Actor oldBanner = G().bannerActor(3);
    Mesh oldIce = G().iceMesh;

    LoadLevelText("Sparse.lvl", LevelText(Trees(10, 0)));
    int alive = 0;
    for (const Mesh& tree : oldTrees) alive += tree.Exists();
    EXPECT_EQ(alive, 0);
    // A new tree must not get the handle of a removed one, or an old copy would seem alive and act
    // on the new mesh. Records count from 1 and the vector from 0, hence k - 1.
    for (int k = 1; k <= 10; ++k) EXPECT_FALSE(G().treeMesh(k).handle() == oldTrees[static_cast<size_t>(k - 1)].handle()) << k;
    EXPECT_FALSE(oldBanner.Exists());
    // Neither level has an ice section, yet the ice mesh is removed and built again with the load,
    // so code that uses it finds a mesh even in a level without ice.
    EXPECT_FALSE(oldIce.Exists());
    EXPECT_TRUE(G().iceMesh.Exists());
    EXPECT_TRUE(MeshOf(G().fenceMesh).transparency.depthWrite);
    EXPECT_EQ(G().treeCount, 10);
    EXPECT_EQ(G().bannerCount, 0);
}

TEST_F(LevelLoaderTest, TheMenuLevelKeepsTheHudMapOfTheLevelBefore) {
    LoadLevelText("Slope.lvl", LevelText(""));
    int map = EngineGlobals::GetTexture("scrmap");
    ASSERT_NE(map, 0);
    EXPECT_EQ(eng::GetTextureData(map)->file, "Maps\\slopeHUD.dds");
    // Remembered so that a reload under the same texture handle would be noticed below.
    uint64_t version = eng::GetTextureData(map)->version;

    G().levelFile = "MainMenu\\MainMenu.lvl";
    LoadLevel();
    EXPECT_EQ(G().levelMapName, "menu");
    EXPECT_EQ(eng::GetTextureData(map)->version, version);
    // The menu level's own snow machine shows that the level did load, so the untouched map is not
    // just the result of a load that did nothing.
    EXPECT_EQ(G().snowMachineCount, 1);
}

TEST_F(LevelLoaderTest, FlatPinesAreTwoCrossedQuadsSizedByTheirRandomFactor) {
    LoadLevelText("Pine.lvl", LevelText("< TREES >\n1\n100,50,200,1\n"));
    auto& g = G();
    // The tree's size is random, so the factor is worked out from the measured height and the
    // other sides are held against it. With a factor of 1.5 the quads are 270 wide and 135 tall,
    // and reach from y 40 to y 175.
    std::vector<Vector> corners = Corners(g.treeMesh(1));
    ASSERT_EQ(MeshOf(g.treeMesh(1)).model->groups.size(), 2u);
    // The pine's height is 90 times its random factor, which lies in [1, 3).
    const float s = (Highest(corners, &Vector::y) - Lowest(corners, &Vector::y)) / 90;
    ASSERT_GE(s, 1.0f);
    ASSERT_LT(s, 3.0f);
    EXPECT_NEAR(Highest(corners, &Vector::x) - Lowest(corners, &Vector::x), 180 * s, 1e-3);
    EXPECT_NEAR(Highest(corners, &Vector::z) - Lowest(corners, &Vector::z), 180 * s, 1e-3);
    EXPECT_NEAR(Lowest(corners, &Vector::y), 40, 1e-4);  // 10 below the record's y
    EXPECT_NEAR(Highest(corners, &Vector::y), 40 + 90 * s, 1e-3);
    EXPECT_EQ(MeshOf(g.treeMesh(1)).looks[0].texture, EngineGlobals::GetTexture("flatpine1"));
    EXPECT_TRUE(MeshOf(g.treeMesh(1)).transparency.alphaTest);
    EXPECT_EQ(MeshOf(g.treeMesh(1)).transparency.alphaReference, 128);
}

TEST_F(LevelLoaderTest, AFlatPineAtSizeTwoIs360WideAnd180Tall) {
    // The size factor is 2 x Rnd + 1: search a seed whose first draw gives 2 to within a hair.
    uint64_t seed = 0;
    // A factor within 2e-4 of 2 needs a draw within 1e-4 of 0.5, which about one seed in 5000
    // gives, so the search ends quickly.
    for (;; ++seed) {
        SeedRnd(seed);
        if (std::fabs(2 * Rnd() + 1 - 2.0f) < 2e-4f) break;
    }
    // The search has used up the draw it found, so the seed is set again to hand that draw to the
    // tree. This holds as long as loading draws no other random number before the first tree's
    // size.
    SeedRnd(seed);
    LoadLevelText("Pine.lvl", LevelText("< TREES >\n1\n0,100,0,1\n"));
    std::vector<Vector> corners = Corners(G().treeMesh(1));
    // The factor may miss 2 by 2e-4, which is 0.036 on a width of 180 times the factor, well
    // inside the 0.1 allowed.
    EXPECT_NEAR(Highest(corners, &Vector::x) - Lowest(corners, &Vector::x), 360, 0.1);
    EXPECT_NEAR(Highest(corners, &Vector::y) - Lowest(corners, &Vector::y), 180, 0.1);
    EXPECT_NEAR(Lowest(corners, &Vector::y), 90, 1e-4);
}

TEST_F(LevelLoaderTest, TreeKindsBuildTheirOwnObjects) {
    // The last value of a record is its kind, and the kinds are not in counting order: meshes 1 to
    // 6 are of kind 0, 2, 3, 4, 9 and 1.
    LoadLevelText("Kinds.lvl", LevelText("< TREES >\n6\n0,0,0,0\n0,0,0,2\n0,20,0,3\n0,20,0,4\n0,0,0,9\n0,0,0,1\n"));
    auto& g = G();
    const eng::MeshObject& pine = MeshOf(g.treeMesh(1));
    EXPECT_EQ(pine.file, "pinetree.x");
    // The scale is 15 times a factor from 1 up to 3, the same on all axes, so it lies from 15 to
    // below 45.
    EXPECT_GE(pine.transform.scale.x, 15);
    EXPECT_LT(pine.transform.scale.x, 45);
    EXPECT_FLOAT_EQ(pine.transform.scale.y, pine.transform.scale.x);
    EXPECT_EQ(pine.looks[0].material, EngineGlobals::GetMaterial("master"));
    EXPECT_EQ(pine.looks[0].texture, EngineGlobals::GetTexture("3Dpine"));
    const eng::MeshObject& small = MeshOf(g.treeMesh(2));
    EXPECT_EQ(small.looks[0].texture, EngineGlobals::GetTexture("flatpine2"));
    const eng::MeshObject& bare = MeshOf(g.treeMesh(3));
    EXPECT_TRUE(bare.billboard);
    EXPECT_EQ(bare.billboardFacing, BillboardFacing::kUpright);
    // The record's y is 20; the billboard is placed 5 lower.
    EXPECT_FLOAT_EQ(bare.transform.position.y, 15);
    EXPECT_FLOAT_EQ(bare.billboardWidth, bare.billboardHeight);
    EXPECT_GE(bare.billboardWidth, 120);
    const eng::MeshObject& big = MeshOf(g.treeMesh(4));
    EXPECT_GE(big.billboardWidth, 300);
    EXPECT_LT(big.billboardWidth, 900);
    // An unknown kind shows nothing yet leaves a mesh for the next removal.
    EXPECT_TRUE(g.treeMesh(5).Exists());
    EXPECT_TRUE(MeshOf(g.treeMesh(5)).model->groups.empty());
    // The record after the unknown kind must still build its own tree.
    EXPECT_EQ(MeshOf(g.treeMesh(6)).looks[0].material, EngineGlobals::GetMaterial("master"));
    LoadLevelText("Bare.lvl", LevelText(""));
    EXPECT_FALSE(g.treeMesh(5).Exists());
}

TEST_F(LevelLoaderTest, AHighWoodenFenceIsSunkFourAndEightyTall) {
    // A record holds the two ends as x, y, z, then the texture repeat and the kind. The first
    // fence climbs from 50 to 60, so that a mix-up of its ends shows in the heights.
    LoadLevelText("Fence.lvl", LevelText("< FENCES >\n3\n0,50,0,100,60,0,3.5,1\n0,0,10,50,0,10,1,0\n0,0,0,1,1,1,1,5\n"));
    auto& g = G();
    ASSERT_EQ(g.fenceCount, 3);
    const auto& groups = MeshOf(g.fenceMesh).model->groups;
    ASSERT_EQ(groups.size(), 2u);  // kind 5 adds no quad
    std::vector<std::pair<float, float>> firstEnd, secondEnd;
    // The fence runs from x = 0 to x = 100, so x alone tells which end a vertex belongs to.
    for (const eng::Vertex& v : groups[0].vertices) (v.position.x == 0 ? firstEnd : secondEnd).push_back({v.position.y, v.u});
    // The vertices of an end share their heights; sorting and dropping repeats leaves the bottom
    // and the top edge.
    auto heights = [](std::vector<std::pair<float, float>> end) {
        std::vector<float> h;
        for (auto [y, u] : end) h.push_back(y);
        std::sort(h.begin(), h.end());
        h.erase(std::unique(h.begin(), h.end()), h.end());
        return h;
    };
    // The first end stands at 50 - 4 = 46 and reaches 46 + 80 = 126; the second goes from 56 to
    // 136.
    EXPECT_EQ(heights(firstEnd), (std::vector<float>{46, 126}));
    EXPECT_EQ(heights(secondEnd), (std::vector<float>{56, 136}));
    EXPECT_FLOAT_EQ(secondEnd[0].second, 3.5f);  // the record's repeat along the fence
    EXPECT_EQ(groups[0].texture, EngineGlobals::GetTexture("fencehighwood"));
    EXPECT_EQ(groups[1].texture, EngineGlobals::GetTexture("fenceloworange"));
    float lowTop = -1;
    for (const eng::Vertex& v : groups[1].vertices) lowTop = std::max(lowTop, v.position.y);
    EXPECT_FLOAT_EQ(lowTop, 20);
    // The record keeps the sunk heights, not the 50 and 60 of the file.
    EXPECT_FLOAT_EQ(g.fences(1).y1, 46);
    EXPECT_FLOAT_EQ(g.fences(1).y2, 56);
}

TEST_F(LevelLoaderTest, AnIcePatchTwoThousandWideRepeatsItsTextureTwiceAsMinusTwo) {
    LoadLevelText("Ice.lvl", LevelText("< ICE >\n1\n0,0,2000,500,30\n"));
    auto& g = G();
    const auto& groups = MeshOf(g.iceMesh).model->groups;
    ASSERT_EQ(groups.size(), 2u);
    // Starting from 0 works because the coordinates run into the negative.
    float uMin = 0, vMin = 0;
    for (const eng::Vertex& v : groups[0].vertices) {
        uMin = std::min(uMin, v.u);
        vMin = std::min(vMin, v.v);
    }
    // The texture repeats once per 1000 units: 2000 wide gives 2 and 500 deep gives 0.5, both with
    // a minus sign.
    EXPECT_FLOAT_EQ(uMin, -2);
    EXPECT_FLOAT_EQ(vMin, -0.5f);
    // The patch is two layers, the first 5 below the record's top of 30 and the second at the top
    // itself.
    EXPECT_FLOAT_EQ(groups[0].vertices[0].position.y, 25);
    EXPECT_FLOAT_EQ(groups[1].vertices[0].position.y, 30);
    EXPECT_EQ(groups[0].texture, EngineGlobals::GetTexture("icealpha"));
    EXPECT_FLOAT_EQ(g.icePlatforms(1).maxX, 2000);
    EXPECT_FLOAT_EQ(g.icePlatforms(1).top, 30);
}

TEST_F(LevelLoaderTest, AFogLevelAtLightPointSixIsGreyHalfWithoutSkyBox) {
    LoadLevelText("Fog.lvl", LevelText("", "slope", 0.6f, 0));
    const eng::AtmosphereState& air = eng::TheWorld().atmosphere;
    EXPECT_TRUE(air.fogEnabled);
    EXPECT_FALSE(air.skyBoxEnabled);
    EXPECT_NEAR(air.fogColor.r, 0.5f, 1e-6);
    EXPECT_NEAR(air.fogColor.b, 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(air.fogStart, 1500);
    EXPECT_FLOAT_EQ(air.fogEnd, 3500);
    EXPECT_NEAR(eng::TheWorld().scene.ambient.g, 0.5f, 1e-6);
    const LightDescription sun = G().lightEngine.GetLight(1);
    EXPECT_EQ(sun.type, 3);
    // For the level's light of 0.6 the sun's diffuse part is three times as much, 1.8, and its
    // ambient part four times, 2.4; neither is cut off at 1.
    EXPECT_NEAR(sun.diffuse.r, 1.8f, 1e-6);
    EXPECT_NEAR(sun.ambient.r, 2.4f, 1e-6);
    EXPECT_NEAR(sun.direction.x, std::sqrt(0.5f), 1e-6);
}

TEST_F(LevelLoaderTest, SkyTypesChooseTheDayOrNightBoxOrLeaveTheSky) {
    // This must be set before the load, as the sky box is sized then: 4 * 3000 = 12000.
    G().drawDistance = 3000;
    LoadLevelText("Night.lvl", LevelText("", "slope", 0.4f, 2));
    // A reference to the engine's own state, so it shows the sky of each later load without being
    // fetched again.
    const eng::AtmosphereState& air = eng::TheWorld().atmosphere;
    EXPECT_TRUE(air.skyBoxEnabled);
    EXPECT_FALSE(air.fogEnabled);
    EXPECT_EQ(air.skyBox[0], EngineGlobals::GetTexture("Front2"));
    EXPECT_EQ(air.skyBox[5], EngineGlobals::GetTexture("Down2"));
    EXPECT_FLOAT_EQ(air.skyBoxSize, 12000);
    LoadLevelText("Day.lvl", LevelText("", "slope", 1.0f, 1));
    EXPECT_EQ(air.skyBox[0], EngineGlobals::GetTexture("front"));
    EXPECT_EQ(air.skyBox[4], EngineGlobals::GetTexture("Up"));
    // Type 7 picks no box, so the day textures can only come from Day.lvl; the order of these
    // loads matters.
    LoadLevelText("Odd.lvl", LevelText("", "slope", 1.0f, 7));
    EXPECT_EQ(air.skyBox[0], EngineGlobals::GetTexture("front"));  // left as the level before
    EXPECT_TRUE(air.skyBoxEnabled);
}

TEST_F(LevelLoaderTest, LevelObjectsAreCopiesOfTheTemplatesPlacedByTheirRecords) {
    LoadLevelText("All.lvl",
                  LevelText("< FLOODLIGHTS >\n1\n10,20,30,1.5707963\n"
                            "< SNOWMACHINES >\n1\n40,50,60,90\n"
                            "< DANGERSIGNS >\n1\n1,2,3\n"
                            "< ENEMIES >\n2\n5,10,15,0,0,1\n6,11,16,2.5,3,0\n"
                            "< PATHNODES >\n2\n1,2,0.5\n3,4,1.5\n"));
    auto& g = G();
    const eng::MeshObject& pole = MeshOf(g.floodlights(1).poleMesh);
    EXPECT_EQ(pole.file, "light1.x");
    EXPECT_FLOAT_EQ(pole.transform.position.z, 30);
    EXPECT_NEAR(pole.transform.rotation.y, 0, 1e-5);  // facing 90 degrees turns the model by 0
    EXPECT_FLOAT_EQ(pole.transform.scale.y, 20);
    EXPECT_EQ(MeshOf(g.floodlights(1).lampMesh).looks[0].material, EngineGlobals::GetMaterial("fullbright"));
    const eng::MeshObject& machine = MeshOf(g.snowMachines(1).mesh);
    // The snow machine's angle is written in degrees, so 90 becomes 1.5707963, while the
    // floodlight's record above is already in radians.
    EXPECT_NEAR(machine.transform.rotation.y, 1.5707963f, 1e-5);
    EXPECT_TRUE(machine.collision);
    const eng::MeshObject& sign = MeshOf(g.dangerSignMesh(1));
    EXPECT_TRUE(sign.billboard);
    EXPECT_FLOAT_EQ(sign.billboardWidth, 32);
    EXPECT_EQ(sign.billboardFacing, BillboardFacing::kUpright);
    EXPECT_EQ(g.enemyCount, 2);
    // An enemy starts 3 below the y of its record: 10 - 3 = 7.
    EXPECT_FLOAT_EQ(g.enemies(1).startY, 7);
    EXPECT_EQ(g.enemies(1).weapon, 1);
    EXPECT_EQ(g.enemies(2).weapon, 0);
    EXPECT_EQ(g.pathNodeCount, 2);
    EXPECT_FLOAT_EQ(g.pathNodes(2).heading, 1.5f);
}

TEST_F(LevelLoaderTest, BannersWaveOutOfStepWithTheirEndsOnTheGround) {
    LoadLevelText("Flags.lvl", LevelText("< BANNERS >\n2\n100,5,200,90,1\n0,0,0,0,3\n"));
    auto& g = G();
    const eng::ActorObject& flag = ActorOf(g.bannerActor(1));
    EXPECT_EQ(flag.name, "banner1");
    EXPECT_EQ(ActorOf(g.bannerActor(2)).name, "banner2");
    // Speed and first frame are drawn at random for the flag, so a range is all that can be
    // checked.
    EXPECT_GE(flag.speed, 700);
    EXPECT_LT(flag.speed, 1200);
    EXPECT_GE(flag.frame, 1);
    EXPECT_LE(flag.frame, 34);
    EXPECT_EQ(flag.looks[1].texture, EngineGlobals::GetTexture("banner1"));
    // The ends lie 45 to either side of the middle. Turned by 90 degrees at (100, 200), they share
    // x = 100 and have z = 155 and 245; the second banner is not turned, so its ends differ in x
    // instead.
    EXPECT_NEAR(g.banners(1).endAX, 100, 1e-3);
    EXPECT_NEAR(g.banners(1).endAZ, 155, 1e-3);
    EXPECT_NEAR(g.banners(1).endBZ, 245, 1e-3);
    EXPECT_NEAR(g.banners(2).endAX, 45, 1e-4);
    EXPECT_NEAR(g.banners(2).endBX, -45, 1e-4);
}

TEST_F(LevelLoaderTest, ALevelWithoutPathNodesHasNone) {
    LoadLevelText("Nodes.lvl", LevelText("< PATHNODES >\n1\n1,2,3\n"));
    EXPECT_EQ(G().pathNodeCount, 1);
    // This level says nothing about path nodes, so the 0 must come from clearing the old count.
    LoadLevelText("NoNodes.lvl", LevelText(""));
    EXPECT_EQ(G().pathNodeCount, 0);
}

TEST_F(LevelLoaderTest, EightHundredFlatTreesTwiceInARowStillBuild) {
    // 800 is the most a tree section may hold. The second load has to remove a full table and fill
    // it again, and the last record shows that it got to the end.
    LoadLevelText("Full.lvl", LevelText(Trees(800, 1)));
    LoadLevelText("Full2.lvl", LevelText(Trees(800, 2)));
    EXPECT_EQ(G().treeCount, 800);
    EXPECT_EQ(MeshOf(G().treeMesh(800)).model->groups.size(), 2u);
}

// Both where and message are used as regular expressions, so a dot in them matches either slash of
// a path, or a bracket in a message.
struct BrokenLevel {
    const char* name;
    std::string text;
    const char* where;    // the file and line, or the file
    const char* message;  // a pattern of what is wrong
};

std::vector<BrokenLevel> BrokenLevels() {
    std::string canyon = LevelText(Trees(205, 0));
    // Tree 10 sits on line 14 of the file; give it a bad z.
    std::string badZ = canyon;
    size_t line = 0;
    for (int n = 1; n < 14; ++n) line = badZ.find('\n', line) + 1;
    badZ.replace(line, badZ.find('\n', line) - line, "100,10,abc,0");
    return {
        {"Canyon.lvl", badZ, "Levels.Canyon.lvl line 14", "expected a number for the tree 10's z, found \"abc\""},
        {"Big.lvl", LevelText(Trees(1, 0) + "< TREES >\n"), "Levels.Big.lvl line 6", "< TREES > appears a second time"},
        {"Many.lvl", "slope,1,1,#FALSE#\n0,0,0,0\n< TREES >\n900\n", "Levels.Many.lvl line 4", "< TREES > has 900 records, at most 800"},
        {"Short.lvl", "slope,1,1,#FALSE#\n0,0,0,0\n< TREES >\n1\n1,2\n", "Levels.Short.lvl line 5", "ends before < END >"},
        {"NoEnd.lvl", "slope,1,1,#FALSE#\n0,0,0,0\n", "Levels.NoEnd.lvl line 2", "ends before < END >"},
        {"Gun.lvl", LevelText("< ENEMIES >\n1\n1,2,3,0,0,4\n"), "Levels.Gun.lvl line 5", "expected 0 .pistol. or 1 .uzi. for the enemy 1's weapon, found \"4\""},
        {"Sky.lvl", "slope,bright,1,#FALSE#\n", "Levels.Sky.lvl line 1", "expected a number for the light level, found \"bright\""},
        {"Grade.lvl", LevelText("< COURSE >\n1\ngrade,7\n"), "Levels.Grade.lvl line 5", "expected a number from 1 to 5 for the course's grade, found \"7\""},
        {"Record.lvl", LevelText("< COURSE >\n2\nname,\"Ridge\"\n"), "Levels.Record.lvl line 6", "expected the course's record 2, found the tag < END >"},
        {"Narrow.lvl", LevelText("< FINISH >\n1\n0,0,0,0,5\n"), "Levels.Narrow.lvl line 5", "the finish gate's width must be at least 10"},
        {"NoMap.lvl", LevelText("", "canyon"), "Maps.canyon.hmi", "missing"},
    };
}

TEST_F(LevelLoaderTest, ABrokenLevelEndsTheProgramWithItsFileLineAndValue) {
    for (const BrokenLevel& c : BrokenLevels()) {
        WriteFile(std::string("Levels/") + c.name, c.text);
        G().levelFile = c.name;
        // The death test runs LoadLevel in a child process, so the exit does not end the test and
        // the next case starts from the same world.
        EXPECT_EXIT(LoadLevel(), ::testing::ExitedWithCode(1), std::string(c.where) + ": " + c.message) << c.name;
    }
    G().levelFile = "Nowhere.lvl";
    EXPECT_EXIT(LoadLevel(), ::testing::ExitedWithCode(1), "Levels.Nowhere.lvl: missing");
}

// The level list checks a player's level before offering it: whatever would
// end the program on loading is found at the same line, and nothing of the
// world changes.
TEST_F(LevelLoaderTest, AnOverviewFindsWhatLoadingWouldEndTheProgramFor) {
    const int trees = G().treeCount;
    for (const BrokenLevel& c : BrokenLevels()) {
        WriteFile(std::string("Levels/") + c.name, c.text);
        LevelOverview overview = ReadLevelOverview(c.name, true);
        // The anchor makes the problem begin with the file and line, as the loader's message has
        // them.
        EXPECT_THAT(overview.problem, ::testing::ContainsRegex(std::string("^") + c.where + ": ")) << c.name;
    }
    EXPECT_THAT(ReadLevelOverview("Nowhere.lvl", true).problem, ::testing::ContainsRegex("^Levels.Nowhere.lvl: missing"));
    WriteMap("holed", 4, 4);
    // The height map is good and the picture exists but is no image, so looking for the file alone
    // would not find the fault.
    WriteFile("Maps/holedHUD.dds", "DDS not really");
    WriteFile("Levels/Holed.lvl", LevelText("", "holed"));
    EXPECT_THAT(ReadLevelOverview("Holed.lvl", true).problem, ::testing::HasSubstr("holedHUD.dds cannot be read"));
    EXPECT_EQ(ReadLevelOverview("Holed.lvl", false).problem, "") << "only the text is read";
    EXPECT_EQ(G().treeCount, trees);
}

TEST_F(LevelLoaderTest, TheCourseSectionNamesTheCourseWithoutChangingTheWorld) {
    WriteMap("ridge", 4, 4);
    // The count of 6 is the number of name and value pairs. The description holds commas, so
    // quoted text must be read as one value, and %22 stands for a quote within it.
    const std::string course = "< COURSE >\n6\n\"name\",\"Ridge Run\"\n\"description\",\"Up, over, down.\"\n"
                               "\"grade\",4\n\"seconds\",58\n\"wind\",\"strong\"\n\"seed\",\"a %22b%22\"\n";
    LoadLevelText("Ridge.lvl", LevelText(course + Trees(3, 0), "ridge", 0.6f, 1, "#TRUE#"));
    auto& g = G();
    EXPECT_EQ(g.courseName, "Ridge Run");
    EXPECT_EQ(g.courseSeed, "a \"b\"") << "stored with its quotes escaped";
    EXPECT_EQ(g.courseGrade, 4);
    EXPECT_EQ(g.treeCount, 3);
    LevelOverview overview = ReadLevelOverview("Ridge.lvl", true);
    EXPECT_EQ(overview.problem, "");
    EXPECT_TRUE(overview.hasCourseInfo);
    EXPECT_EQ(overview.course.description, "Up, over, down.");
    EXPECT_FLOAT_EQ(overview.course.seconds, 58);
    EXPECT_FLOAT_EQ(overview.lightLevel, 0.6f);
    EXPECT_TRUE(overview.snowfall);
    EXPECT_EQ(overview.mapName, "ridge");

    LoadLevelText("Plain.lvl", LevelText(Trees(2, 0)));
    // The course fields live in the shared record, so a level without the section has to empty
    // them, or it would be shown as Ridge Run.
    EXPECT_EQ(g.courseName, "") << "the next level has none";
    EXPECT_EQ(g.courseGrade, 0);
    EXPECT_FALSE(ReadLevelOverview("Plain.lvl", true).hasCourseInfo);
}

// A level given by its whole path reads its maps from the Maps folder beside
// its Levels folder, not from the data folder.
TEST_F(LevelLoaderTest, APlayersLevelTakesItsMapsFromBesideItsOwnFolder) {
    const std::string own = dataFolder + "Player/";
    WriteHeightMap("Player/Maps/mine.hmi", 3, 3, 2.0f);
    WriteFile("Player/Maps/mineHUD.dds", support::TinyDds());
    WriteFile("Player/Levels/Mine.lvl", LevelText(Trees(4, 0), "mine"));
    G().levelFile = own + "Levels/Mine.lvl";
    EXPECT_EQ(ReadLevelOverview(G().levelFile, true).problem, "");
    LoadLevel();
    EXPECT_EQ(G().treeCount, 4);
    // 2 times the vertical scale of 20 is 40, the height of the player's own map.
    EXPECT_FLOAT_EQ(G().terrain.GetHeight(18, 18), 40);
    // The whole path is kept here, unlike the relative Maps\slopeHUD.dds of a level from the data
    // folder.
    EXPECT_EQ(eng::GetTextureData(EngineGlobals::GetTexture("scrmap"))->file, own + "Maps/mineHUD.dds");
}

TEST_F(LevelLoaderTest, AHeightMapOfTheWrongSizeIsRejectedNamingIt) {
    WriteMap("cut", 2, 2);
    // The length 16 is needed because the header holds zero bytes, and a string made from the bare
    // literal would end at the first one. The header says 4 x 4, which needs 16 + 16 * 4 = 80
    // bytes, but the file has 36. It must be written after WriteMap, whose good map it replaces.
    WriteFile("Maps/cut.hmi", std::string("HMI1\x04\0\0\0\x04\0\0\0\0\0\0\0", 16) + std::string(20, '\0'));
    G().levelFile = "Cut.lvl";
    WriteFile("Levels/Cut.lvl", LevelText("", "cut"));
    EXPECT_EXIT(LoadLevel(), ::testing::ExitedWithCode(1), "Maps.cut.hmi.*needs 80");
}

}  // namespace
