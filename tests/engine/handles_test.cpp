// Dead handles and released single objects end the program with a message
// naming the kind and the operation.
#include "engine_fixture.h"

namespace {

using HandleDeathTest = EngineTest;

// Copies of a handle name the same mesh, so destroying it through one ends them all. EXPECT_EXIT
// runs its statement in a child process and matches the text against stderr, so the test itself
// goes on after a fatal call.
TEST_F(HandleDeathTest, DestroyedMeshCannotBeUsed) {
    Mesh mesh = scene_.CreateMesh("sign");
    Mesh copy = mesh;
    EXPECT_TRUE(copy.Exists());
    mesh.Destroy();
    EXPECT_FALSE(copy.Exists());
    EXPECT_EXIT(copy.SetPosition(1, 2, 3), ::testing::ExitedWithCode(1), "Mesh.SetPosition: the mesh was destroyed");
    EXPECT_EXIT(mesh.Destroy(), ::testing::ExitedWithCode(1), "Mesh.Destroy: the mesh was destroyed");
}

TEST_F(HandleDeathTest, ReusedSlotDoesNotReviveAnOldHandle) {
    Mesh old = scene_.CreateMesh("old");
    old.Destroy();
    Mesh fresh = scene_.CreateMesh("fresh");
    // Without the same index the rest would prove nothing: the old handle has to be told from the
    // new one by more than its slot number.
    ASSERT_EQ(fresh.handle().index, old.handle().index) << "the slot is reused";
    fresh.SetPosition(5, 0, 0);
    EXPECT_FALSE(old.Exists());
    EXPECT_EXIT(old.GetPosition(), ::testing::ExitedWithCode(1), "Mesh.GetPosition: the mesh was destroyed");
    // The new mesh in the shared slot still works and keeps its own position.
    EXPECT_FLOAT_EQ(fresh.GetPosition().x, 5);
}

// A default-made handle has its own message, "never created", so that a forgotten Create or Load
// is not mistaken for use after Destroy.
TEST_F(HandleDeathTest, NeverCreatedObjectsAreNamed) {
    Mesh none;
    Actor noActor;
    Terrain noTerrain;
    Sound2D noSound;
    EXPECT_EXIT(none.Render(), ::testing::ExitedWithCode(1), "Mesh.Render: the mesh was never created");
    EXPECT_EXIT(noActor.SetCurrentFrame(1), ::testing::ExitedWithCode(1),
                "Actor.SetCurrentFrame: the actor was never created");
    EXPECT_EXIT(noTerrain.GetHeight(0, 0), ::testing::ExitedWithCode(1),
                "Terrain.GetHeight: the terrain was never created");
    EXPECT_EXIT(noSound.Play(), ::testing::ExitedWithCode(1), "Sound2D.Play: the sound was never created");
}

TEST_F(HandleDeathTest, DestroyedActorsAndTerrainsCannotBeUsed) {
    Actor actor = Actor::Create();
    actor.Destroy();
    EXPECT_EXIT(actor.GetCurrentFrame(), ::testing::ExitedWithCode(1),
                "Actor.GetCurrentFrame: the actor was destroyed");
    ModelActor rider = ModelActor::Create();
    // The target is taken while the rider lives and used after its end. The message then names the
    // camera's operation but the actor as the dead object.
    TargetObject target = rider.GetTargetObject();
    rider.Destroy();
    Camera camera;
    EXPECT_EXIT(camera.OrbitTarget(target, 0, 25, 12), ::testing::ExitedWithCode(1),
                "Camera.OrbitTarget: the actor was destroyed");
    Terrain terrain = Terrain::Create();
    terrain.Destroy();
    EXPECT_FALSE(terrain.Exists());
    EXPECT_EXIT(terrain.Render(), ::testing::ExitedWithCode(1), "Terrain.Render: the terrain was destroyed");
}

TEST_F(HandleDeathTest, ReleasedSingleObjectsCannotBeUsed) {
    // The real release happens here in the test's own process; only the call that follows it ends
    // a child.
    scene_.Release();
    EXPECT_EXIT(scene_.CreateMesh(), ::testing::ExitedWithCode(1), "Scene.CreateMesh: the scene was released");
    Camera camera;
    camera.Release();
    EXPECT_EXIT(camera.GetPosition(), ::testing::ExitedWithCode(1), "Camera.GetPosition: the camera was released");
    TextureFactory textures;
    textures.Release();
    EXPECT_EXIT(textures.LoadTexture("a.png", "a"), ::testing::ExitedWithCode(1),
                "TextureFactory.LoadTexture: the texture factory was released");
    engine_.Release();
    EXPECT_EXIT(engine_.RenderToScreen(), ::testing::ExitedWithCode(1),
                "Engine.RenderToScreen: the engine was released");
}

TEST_F(HandleDeathTest, ResetForTestsClearsReleasesAndObjects) {
    scene_.Release();
    Mesh m;
    // The reset comes between the release and CreateMesh, which would otherwise end the program.
    // The same scene_ is used again without being made anew.
    eng::ResetForTests();
    m = scene_.CreateMesh();
    EXPECT_TRUE(m.Exists());
    EXPECT_EQ(eng::TheWorld().meshes.Count(), 1u);
}

// The cleanup fails on purpose by calling Fatal itself. That inner call must not start the cleanup
// again, or the program would never end; it has to print its message and still leave with code 1.
TEST_F(HandleDeathTest, FatalRunsTheCleanupOnceAndWritesTheLog) {
    StartEngine();
    engine_.SetDebugFile("engine_log.txt");
    std::string log = (folder_ / "engine_log.txt").string();
    // The cleanup is set inside the child, so it is not left behind for later tests. The pattern
    // also fixes the order: first message, cleanup, second message, with other output allowed
    // between them.
    EXPECT_EXIT(
        {
            eng::SetFatalCleanup([] {
                std::fprintf(stderr, "cleanup ran\n");
                eng::Fatal("a second failure while cleaning up");
            });
            eng::Fatal("the slope ran out");
        },
        ::testing::ExitedWithCode(1), "error: the slope ran out(.|\n)*cleanup ran(.|\n)*a second failure");
    // The child wrote the log before it ended.
    std::ifstream in(log);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("error: the slope ran out"), std::string::npos) << text;
    // The engine was started before the log file was named, yet its backend line is expected in
    // the log too.
    EXPECT_NE(text.find("engine: backend headless"), std::string::npos) << text;
}

}  // namespace
