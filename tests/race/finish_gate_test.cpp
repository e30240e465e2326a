// A level's finish gate: the optional "< FINISH >" section, the posts and the
// banner it builds, its errors, and a level without one.
#include <cmath>

#include "engine/context.h"
#include "state/game_state.h"
#include "rider/rider.h"
#include "world/world.h"
#include "world/finish_gate.h"
#include "world_fixture.h"
#include "frame/frame.h"

namespace {

class FinishGateTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        LoadEverything();
    }
};

constexpr float kDown = 1.5707963f;  // riding down +z

TEST_F(FinishGateTest, AGateStandsItsPostsAcrossTheHeadingWithTheBannerBetween) {
    LoadLevelText("Gate.lvl", LevelText("< FINISH >\n1\n500,20,900,1.5707963,400\n"));
    auto& g = G();
    ASSERT_EQ(g.finishCount, 1);
    EXPECT_FLOAT_EQ(g.finishZ, 900);
    EXPECT_FLOAT_EQ(g.finishWidth, 400);
    // Riding down +z in the left-handed world, the left hand points to -x.
    GatePost left = FinishPost(1), right = FinishPost(2);
    EXPECT_NEAR(left.x, 300, 1e-3);
    EXPECT_NEAR(right.x, 700, 1e-3);
    EXPECT_NEAR(left.z, 900, 1e-3);
    const eng::MeshObject& post = MeshOf(g.finishPostMesh(2));
    EXPECT_EQ(post.file, "finishpost.x");
    EXPECT_NEAR(post.transform.position.x, 700, 1e-3);
    EXPECT_FLOAT_EQ(post.transform.position.y, 15);  // sunk 5 into the snow
    // The banner: two layers from post to post, 52 to 76 above the snow,
    // four FINISH tiles across 400 units.
    float lowest = 1e9f, highest = -1e9f, west = 1e9f, east = -1e9f;
    for (const Vector& v : Corners(g.finishBannerMesh)) {
        lowest = std::min(lowest, v.y), highest = std::max(highest, v.y);
        west = std::min(west, v.x), east = std::max(east, v.x);
    }
    EXPECT_FLOAT_EQ(lowest, 72);
    EXPECT_FLOAT_EQ(highest, 96);
    EXPECT_NEAR(west, 300, 1e-3);
    EXPECT_NEAR(east, 700, 1e-3);
    const eng::MeshObject& banner = MeshOf(g.finishBannerMesh);
    ASSERT_EQ(banner.model->groups.size(), 2u);
    EXPECT_EQ(banner.looks[0].texture, EngineGlobals::GetTexture("finishbanner"));
    float widestU = 0;
    for (const eng::Vertex& v : banner.model->groups[0].vertices) widestU = std::max(widestU, v.u);
    EXPECT_FLOAT_EQ(widestU, 4);
}

TEST_F(FinishGateTest, ALevelWithoutAGateHasNoneAndTheGateBeforeIsTakenAway) {
    LoadLevelText("Gate.lvl", LevelText("< FINISH >\n1\n500,20,900,1.5707963,400\n"));
    Mesh post = G().finishPostMesh(1), banner = G().finishBannerMesh;
    LoadLevelText("Plain.lvl", LevelText("< PATHNODES >\n1\n1,2,0.5\n"));
    EXPECT_EQ(G().finishCount, 0);
    EXPECT_FALSE(post.Exists());
    EXPECT_FALSE(banner.Exists());
    // An empty section is a level without a gate too.
    LoadLevelText("Empty.lvl", LevelText("< FINISH >\n0\n"));
    EXPECT_EQ(G().finishCount, 0);
}

TEST_F(FinishGateTest, TheSectionMayComeAnywhereAmongTheOthers) {
    LoadLevelText("First.lvl", LevelText("< FINISH >\n1\n0,0,50,1.5707963,100\n< PATHNODES >\n1\n1,2,0.5\n"));
    EXPECT_EQ(G().finishCount, 1);
    EXPECT_EQ(G().pathNodeCount, 1);
}

TEST_F(FinishGateTest, ABrokenGateEndsTheProgramNamingFileAndLine) {
    struct Broken {
        const char* name;
        std::string text;
        const char* message;
    };
    const Broken cases[] = {
        {"Two.lvl", LevelText("< FINISH >\n2\n"), "Levels.Two.lvl line 4: < FINISH > has 2 records, at most 1"},
        {"Again.lvl", LevelText("< FINISH >\n1\n0,0,0,0,100\n< FINISH >\n0\n"),
         "Levels.Again.lvl line 6: < FINISH > appears a second time"},
        {"Word.lvl", LevelText("< FINISH >\n1\n0,0,zero,0,100\n"),
         "Levels.Word.lvl line 5: expected a number for the finish gate's z, found \"zero\""},
        {"Narrow.lvl", LevelText("< FINISH >\n1\n0,0,0,0,-40\n"),
         "Levels.Narrow.lvl line 5: the finish gate's width must be at least 10"},
        {"Short.lvl", "slope,1,1,#FALSE#\n0,0,0,0\n< FINISH >\n1\n0,0,0\n",
         "Levels.Short.lvl line 5: ends before < END >"},
    };
    for (const Broken& c : cases) {
        WriteFile(std::string("Levels/") + c.name, c.text);
        G().levelFile = c.name;
        EXPECT_EXIT(LoadLevel(), ::testing::ExitedWithCode(1), c.message) << c.name;
    }
}

TEST_F(FinishGateTest, ThePostsStopARiderWhoRunsIntoThem) {
    LoadLevelText("Gate.lvl", LevelText("< FINISH >\n1\n500,0,900,1.5707963,400\n"));
    auto& g = G();
    // Barely moving, so the post stops the board without a crash.
    g.riderX = 702, g.riderZ = 899, g.riderY = 10;
    g.ang = kDown, g.speed = 0.05f;
    CollideWithObjects();
    EXPECT_LT(g.speed, 0);
    EXPECT_NEAR(g.riderZ, 889, 1e-3) << "put back along the heading";
    // Between the posts, or above the banner, nothing is struck.
    for (float x : {560.0f, 702.0f}) {
        g.riderX = x, g.riderZ = 899, g.riderY = x > 600 ? 100 : 10, g.speed = 0.05f;
        CollideWithObjects();
        EXPECT_FLOAT_EQ(g.speed, 0.05f) << "at x " << x;
    }
}

}  // namespace
