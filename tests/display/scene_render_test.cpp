// The 3D pass on the real display under Mesa's software renderer: small
// scenes drawn through the engine front end and read back, against colours
// and places worked out by hand.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <filesystem>
#include <fstream>
#include <vector>

#include "bmp_file.h"
#include "sdl_gl/texture_cache.h"
#include "context.h"
#include "engine.h"
#include "engine_state.h"
#include "loaders/gltf_model.h"
#include "loaders/hmi_heightmap.h"
#include "math3d.h"
#include "model.h"
#include "shown_window.h"
#include "support/engine_setup.h"
#include "texture_store.h"
#include "world.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Within 2 steps of 255 in each channel: the 8-bit picture rounds.
::testing::AssertionResult Near(const Rgb& got, double r, double g, double b) {
    const Rgb want{static_cast<int>(std::lround(r * 255)), static_cast<int>(std::lround(g * 255)),
                   static_cast<int>(std::lround(b * 255))};
    if (std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << got << ", expected " << want;
}

class SceneOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() / ("frostrike_scene_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        support::ConfigureEngineOnly(folder_.string() + "/",
                                     {.backend = eng::BackendKind::kSdlGl, .windowed = true});
        engine_.InitFullscreen(1024, 768);
        // Looking along +z at the plane z = 0 from 100 units: with a 90 degree
        // view the picture spans y -100..100 and x -133..133 there.
        camera_.SetPositionAndTarget(0, 0, -100, 0, 0, 0);
        scene_.SetViewFrustum(90, 1000);
    }

    void TearDown() override {
        engine_.Release();
        eng::SetModelLoader(eng::ReadGltfModel);
        eng::ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    // A wall square to the view, facing the camera, at depth z.
    Mesh Wall(float z, float half = 200) {
        Mesh m = scene_.CreateMesh("wall");
        m.AddWall(0, -half, z, half, z, 2 * half, -half, 1, 1);
        return m;
    }

    // The same wall as squares of side `cell`: lights are worked out at the
    // corners and blended across, so a light that changes over the wall needs
    // corners where it is looked at.
    Mesh FineWall(float z, float half, float cell) {
        Mesh m = scene_.CreateMesh("fine wall");
        for (float bottom = -half; bottom < half; bottom += cell)
            for (float x = -half; x < half; x += cell) m.AddWall(0, x, z, x + cell, z, cell, bottom, 1, 1);
        return m;
    }

    // A picture file of the data folder, rows given top first as RGB.
    std::string Picture(const std::string& name, int width, int height, const std::vector<Rgb>& topFirst) {
        std::vector<uint8_t> bgr;
        for (int y = height - 1; y >= 0; --y)
            for (int x = 0; x < width; ++x) {
                const Rgb& c = topFirst[static_cast<size_t>(y * width + x)];
                bgr.insert(bgr.end(), {static_cast<uint8_t>(c.b), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.r)});
            }
        EXPECT_TRUE(eng::WriteBmp24((folder_ / name).string(), width, height, bgr));
        return name;
    }

    void Frame(const std::function<void()>& draw) {
        engine_.Clear();
        draw();
        engine_.RenderToScreen();
        int width = 0;
        ASSERT_TRUE(eng::TheEngine().backend->ReadPicture(&picture_, &width));
    }

    Rgb At(int x, int y) const {
        const size_t at = (static_cast<size_t>(767 - y) * 1024 + static_cast<size_t>(x)) * 3;
        return Rgb{picture_[at + 2], picture_[at + 1], picture_[at]};
    }

    // The pixel a world point is drawn at, through the world's own view.
    Rgb AtWorld(Vector p) const {
        const eng::World& w = eng::TheWorld();
        const eng::Mat4 m = w.ProjectionMatrix() * w.ViewMatrix();
        const float cx = m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3];
        const float cy = m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3];
        const float cw = m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3];
        const int x = static_cast<int>(std::floor((cx / cw + 1) * 512));
        const int y = static_cast<int>(std::floor((1 - cy / cw) * 384));
        return At(std::clamp(x, 0, 1023), std::clamp(y, 0, 767));
    }

    int CountNotBlack(int x1, int y1, int x2, int y2) const {
        int n = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const Rgb c = At(x, y);
                if (c.r + c.g + c.b > 30) ++n;
            }
        return n;
    }

    std::filesystem::path folder_;
    Engine engine_;
    Scene scene_;
    Camera camera_;
    MaterialFactory materials_;
    LightEngine lights_;
    TextureFactory textures_;
    Atmosphere atmosphere_;
    std::vector<uint8_t> picture_;
};

struct LightCase {
    const char* name;
    LightDescription light;
    // Expected colour at the centre of the wall (50 units from a point light
    // placed at (0, 0, -50)) and at x = 100 on it (112 units away), both
    // corners of the wall's squares.
    Rgb centre100, edge100;  // in hundredths
};

TEST_F(SceneOnDisplay, ALitWallHasTheFixedFunctionColourUnderEachKindOfLight) {
    // Material ambient (0.4, 0.6, 0.8), diffuse (0.5, 0.5, 0.5), emissive
    // (0.1, 0, 0); scene ambient 0.5: the base is (0.3, 0.3, 0.4).
    LightDescription none;
    LightDescription sun;
    sun.type = 3;
    sun.diffuse = {1, 0.5, 0, 1};
    sun.ambient = {0.25, 0.25, 0.25, 1};
    sun.direction = {1, 0, 1};  // 45 degrees onto the wall: N.L = 0.7071
    LightDescription lamp;
    lamp.type = 1;
    lamp.diffuse = {0.8, 0.8, 0.8, 1};
    lamp.ambient = {0, 0, 0, 1};
    lamp.position = {0, 0, -50};
    lamp.range = 100;  // at 50 units: (1 - 0.25)^2 = 0.5625 of its light
    const double sunDiffuse = 0.70710678 * 0.5;
    const struct {
        const char* name;
        const LightDescription* light;
        double centre[3], edge[3];
    } cases[] = {
        {"ambient only", nullptr, {0.3, 0.3, 0.4}, {0.3, 0.3, 0.4}},
        {"directional", &sun,
         {0.3 + 0.1 + sunDiffuse, 0.3 + 0.15 + sunDiffuse * 0.5, 0.4 + 0.2},
         {0.3 + 0.1 + sunDiffuse, 0.3 + 0.15 + sunDiffuse * 0.5, 0.4 + 0.2}},
        {"point", &lamp, {0.3 + 0.5625 * 0.4, 0.3 + 0.5625 * 0.4, 0.4 + 0.5625 * 0.4}, {0.3, 0.3, 0.4}},
    };
    (void)none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::TheWorld().lights.clear();
        if (c.light != nullptr) lights_.CreateLight(*c.light);
        scene_.SetAmbientLight(0.5, 0.5, 0.5);
        const int m = materials_.CreateMaterial("lit");
        materials_.SetAmbient(m, 0.4f, 0.6f, 0.8f, 1);
        materials_.SetDiffuse(m, 0.5f, 0.5f, 0.5f, 1);
        materials_.SetEmissive(m, 0.1f, 0, 0, 1);
        Mesh wall = FineWall(0, 200, 20);
        wall.SetMaterial(m);
        Frame([&] { wall.Render(); });
        EXPECT_TRUE(Near(At(512, 384), c.centre[0], c.centre[1], c.centre[2]));
        EXPECT_TRUE(Near(At(896, 384), c.edge[0], c.edge[1], c.edge[2]));
        wall.Destroy();
    }
}

TEST_F(SceneOnDisplay, ASwitchedOffLightAndAnInvisibleMaterialShowNothing) {
    LightDescription lamp;
    lamp.type = 3;
    lamp.diffuse = {1, 1, 1, 1};
    lamp.direction = {0, 0, 1};
    const int light = lights_.CreateLight(lamp);
    lights_.EnableLight(light, false);
    const int m = materials_.CreateMaterial("dim");
    materials_.SetDiffuse(m, 1, 1, 1, 1);
    materials_.SetAmbient(m, 0, 0, 0, 1);
    materials_.SetEmissive(m, 0, 0, 0, 1);
    const int hidden = materials_.CreateMaterial("invisible");
    Mesh wall = Wall(0);
    wall.SetMaterial(m);
    Mesh front = Wall(-10, 40);
    front.SetMaterial(hidden);
    front.SetColor(EngineGlobals::RGBA(1, 0, 0, 1));
    Frame([&] {
        wall.Render();
        front.Render();
    });
    EXPECT_TRUE(Near(At(512, 384), 0, 0, 0));
    lights_.EnableLight(light, true);
    Frame([&] {
        wall.Render();
        front.Render();
    });
    EXPECT_TRUE(Near(At(512, 384), 1, 1, 1));
    EXPECT_TRUE(front.CollideSegment({0, 0, -50}, {0, 0, 50}, 1));
}

TEST_F(SceneOnDisplay, TheAlphaTestDiscardsKeyedAndFaintPixelsAndBlendsTheRest) {
    // An 8x8 picture: the left half black (keyed away), the right half red.
    std::vector<Rgb> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) pixels.push_back(x < 4 ? Rgb{0, 0, 0} : Rgb{255, 0, 0});
    const int keyed =
        textures_.LoadTexture(Picture("half.bmp", 8, 8, pixels), "half", EngineGlobals::RGBA(0, 0, 0, 1));
    Mesh back = Wall(50);
    back.SetColor(EngineGlobals::RGBA(0, 0, 1, 1));
    Mesh front = Wall(0, 100);
    front.SetTexture(keyed);
    front.SetTransparency({.alphaTest = true, .alphaReference = 128, .blended = true});
    Frame([&] {
        back.Render();
        front.Render();
    });
    // The wall spans the picture's middle 384 x 384... its left quarter and right quarter:
    EXPECT_TRUE(Near(AtWorld({-60, 0, 0}), 0, 0, 1)) << "keyed pixels let the wall behind show";
    EXPECT_TRUE(Near(AtWorld({60, 0, 0}), 1, 0, 0));

    // Made faint by its colour: 40 % is below 128/255 and is discarded, 60 % is blended.
    front.SetColor(EngineGlobals::RGBA(1, 1, 1, 0.4f));
    Frame([&] {
        back.Render();
        front.Render();
    });
    EXPECT_TRUE(Near(AtWorld({60, 0, 0}), 0, 0, 1));
    front.SetColor(EngineGlobals::RGBA(1, 1, 1, 0.6f));
    Frame([&] {
        back.Render();
        front.Render();
    });
    EXPECT_TRUE(Near(AtWorld({60, 0, 0}), 0.6, 0, 0.4));
    // Without the test the faint pixels are blended in.
    front.SetTransparency({.depthWrite = false, .blended = true});
    front.SetColor(EngineGlobals::RGBA(1, 1, 1, 0.4f));
    Frame([&] {
        back.Render();
        front.Render();
    });
    EXPECT_TRUE(Near(AtWorld({60, 0, 0}), 0.4, 0, 0.6));
}

// A DXT1 picture of 8 x 4 texels: two blocks, the left all red, the right
// all black (c0 = c1 = 0).
void WriteDxt1(const std::filesystem::path& path) {
    std::vector<uint8_t> f(128, 0);
    auto put = [&f](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) f[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    f[0] = 'D', f[1] = 'D', f[2] = 'S', f[3] = ' ';
    put(4, 124);
    put(8, 0x1007);
    put(12, 4);  // height
    put(16, 8);  // width
    put(76, 32);
    put(80, 0x4);  // compressed
    f[84] = 'D', f[85] = 'X', f[86] = 'T', f[87] = '1';
    const uint8_t red[8] = {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0}, black[8] = {};
    f.insert(f.end(), red, red + 8);
    f.insert(f.end(), black, black + 8);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(f.data()), static_cast<std::streamsize>(f.size()));
}

TEST_F(SceneOnDisplay, ACompressedPictureIsDrawnAsItsBlocksSayAndKeyedWhenAsked) {
    WriteDxt1(folder_ / "blocks.dds");
    const int plain = textures_.LoadTexture("blocks.dds", "blocks");
    const int keyed = textures_.LoadTexture("blocks.dds", "keyedblocks", EngineGlobals::RGBA(0, 0, 0, 1));
    EXPECT_NE(eng::GetTextureData(plain)->compressedFormat, 0u) << "kept as blocks for the display";
    EXPECT_EQ(eng::GetTextureData(keyed)->compressedFormat, 0u) << "a key needs the decoded picture";
    Mesh back = Wall(50);
    back.SetColor(EngineGlobals::RGBA(0, 0, 1, 1));
    Mesh front = Wall(0, 100);
    for (int texture : {plain, keyed}) {
        SCOPED_TRACE(texture == plain ? "plain" : "keyed");
        front.SetTexture(texture);
        Frame([&] {
            back.Render();
            front.Render();
        });
        EXPECT_TRUE(Near(AtWorld({-60, 0, 0}), 1, 0, 0));
        if (texture == plain) EXPECT_TRUE(Near(AtWorld({60, 0, 0}), 0, 0, 0));
        else EXPECT_TRUE(Near(AtWorld({60, 0, 0}), 0, 0, 1));
    }
}

TEST_F(SceneOnDisplay, PicturesNotDrawnForAWhileAreLetGoAndReadFromTheirFilesWhenDrawnAgain) {
    const auto solid = [](Rgb c) { return std::vector<Rgb>(16, c); };
    const Rgb red{255, 0, 0}, blue{0, 0, 255}, green{0, 255, 0};
    const int kept = textures_.LoadTexture(Picture("kept.bmp", 4, 4, solid(red)), "kept");
    const int idle = textures_.LoadTexture(Picture("idle.bmp", 4, 4, solid(red)), "idle");
    const int undrawn = textures_.LoadTexture(Picture("undrawn.bmp", 4, 4, solid(green)), "undrawn");
    EXPECT_FALSE(eng::GetTextureData(undrawn)->pixelsDropped) << "a picture of this kind is decoded at its load";
    Mesh wall = Wall(0, 100);
    wall.SetTexture(idle);
    Frame([&] { wall.Render(); });
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), 1, 0, 0));
    // `kept` drawn every frame, `idle` no more, `undrawn` never.
    wall.SetTexture(kept);
    for (int64_t f = 0; f < eng::sdlgl::TextureCache::kIdleFrames + 60; ++f) {
        engine_.Clear();
        wall.Render();
        engine_.RenderToScreen();
    }
    EXPECT_TRUE(eng::GetTextureData(undrawn)->pixelsDropped) << "nothing drew it in its first second";
    // The files change under the game (same size): only a picture let go shows the change.
    Picture("kept.bmp", 4, 4, solid(blue));
    Picture("idle.bmp", 4, 4, solid(blue));
    const struct {
        int texture;
        Rgb shows;
        const char* why;
    } cases[] = {
        {kept, red, "its copy is kept while it is drawn"},
        {idle, blue, "its copy was let go and the file read again"},
        {undrawn, green, "its pixels are read from the file when first drawn"},
    };
    for (const auto& c : cases) {
        wall.SetTexture(c.texture);
        Frame([&] { wall.Render(); });
        EXPECT_TRUE(Near(AtWorld({0, 0, 0}), c.shows.r / 255.0, c.shows.g / 255.0, c.shows.b / 255.0)) << c.why;
    }
}

TEST_F(SceneOnDisplay, LinearFogReachesItsColourAtTheEndOfItsRange) {
    atmosphere_.SetFogRange(10, 50, 0);
    atmosphere_.SetFogMode(3, 2);
    atmosphere_.SetFogColor(0, 1, 0, 1);
    atmosphere_.EnableFog(true);
    Mesh near = Wall(-70, 30);  // 30 units from the camera: halfway through the fog
    near.SetColor(EngineGlobals::RGBA(1, 0, 0, 1));
    Mesh far = Wall(0);  // 100 units: past its end
    far.SetColor(EngineGlobals::RGBA(1, 0, 0, 1));
    Frame([&] {
        far.Render();
        near.Render();
    });
    EXPECT_TRUE(Near(At(512, 384), 0.5, 0.5, 0));
    EXPECT_TRUE(Near(At(900, 700), 0, 1, 0));
    atmosphere_.EnableFog(false);
    Frame([&] { far.Render(); });
    EXPECT_TRUE(Near(At(900, 700), 1, 0, 0));
}

TEST_F(SceneOnDisplay, BillboardsFaceTheCameraFullyOrAboutTheVerticalOnly) {
    // From above and to the side, looking down at 45 degrees at a billboard
    // 20 wide and 40 high standing on the origin.
    camera_.SetPositionAndTarget(80, 100, -60, 0, 0, 0);
    const float toCamera = std::atan2(-60.0f, 80.0f);  // heading of the camera from the origin
    const Vector across{-std::sin(toCamera), 0, std::cos(toCamera)};  // square to it, level
    Mesh upright =
        scene_.CreateBillboard({.width = 20, .height = 40, .name = "tree", .facing = BillboardFacing::kUpright});
    upright.SetColor(EngineGlobals::RGBA(0, 1, 0, 1));
    Frame([&] { upright.Render(); });
    // Upright: it covers the vertical line above the origin and its width is square to the view.
    for (float y : {3.0f, 20.0f, 37.0f}) {
        EXPECT_TRUE(Near(AtWorld({0, y, 0}), 0, 1, 0)) << y;
        EXPECT_TRUE(Near(AtWorld(across * 8.0f + Vector{0, y, 0}), 0, 1, 0)) << y;
        EXPECT_TRUE(Near(AtWorld(across * 12.0f + Vector{0, y, 0}), 0, 0, 0)) << y;
    }
    EXPECT_TRUE(Near(AtWorld({0, 44, 0}), 0, 0, 0));
    EXPECT_TRUE(Near(AtWorld(eng::TheWorld().camera.up * 37.0f), 0, 0, 0)) << "foreshortened, it reaches less high";

    // Facing the camera fully it leans back with the view: its top is 40 up the picture's up.
    Mesh facing =
        scene_.CreateBillboard({.width = 20, .height = 40, .name = "puff", .facing = BillboardFacing::kCamera});
    facing.SetColor(EngineGlobals::RGBA(1, 0, 1, 1));
    Frame([&] { facing.Render(); });
    const Vector up = eng::TheWorld().camera.up;
    EXPECT_TRUE(Near(AtWorld(up * 37.0f), 1, 0, 1));
    EXPECT_TRUE(Near(AtWorld(up * 43.0f), 0, 0, 0));
}

// Two bones: the root at the origin and an arm at (0, 20, 0) that the
// animation "Bend" turns by 90 degrees about z by frame 10.
std::shared_ptr<eng::ModelData> ArmModel() {
    auto model = std::make_shared<eng::ModelData>();
    model->AddBone("root", -1, {0, 0, 0});
    model->AddBone("arm", 0, {0, 20, 0});
    const int group = model->AddGroup("body");
    auto corner = [](float x, float y, int bone) {
        eng::Vertex v;
        v.position = {x, y, 0};
        v.normal = {0, 0, -1};
        v.bones = {static_cast<uint8_t>(bone), 0, 0, 0};
        v.weights = {1, 0, 0, 0};
        return v;
    };
    for (int bone = 0; bone < 2; ++bone) {
        const float y0 = 20.0f * bone, y1 = y0 + 20;
        model->AddTriangle(group, corner(-3, y0, bone), corner(3, y0, bone), corner(-3, y1, bone));
        model->AddTriangle(group, corner(-3, y1, bone), corner(3, y0, bone), corner(3, y1, bone));
    }
    const int bend = model->AddAnimation("Bend", 20);
    model->AddKey(bend, 1, {0, {0, 20, 0}, {}, {1, 1, 1}});
    model->AddKey(bend, 1, {10, {0, 20, 0}, eng::QuatFromAxisAngle({0, 0, 1}, eng::kPi / 2), {1, 1, 1}});
    model->Finalize();
    return model;
}

TEST_F(SceneOnDisplay, ABoneLandsWhereItsJointIsDrawn) {
    std::ofstream(folder_ / "arm.x") << "stand-in";
    eng::SetModelLoader([](const std::string&, std::string*) { return ArmModel(); });
    Actor arm = Actor::Create();
    arm.LoadXFile("arm.x");
    arm.SetPosition(0, -30, 0);
    arm.SetAnimationByName("Bend");
    arm.SetAnimationSpeed(0);
    struct {
        float frame;
        Vector unlit;  // a point the arm does not cover in that pose
    } poses[] = {{0, {-15, -10, 0}}, {10, {0, 5, 0}}};
    for (const auto& pose : poses) {
        SCOPED_TRACE(pose.frame);
        arm.SetCurrentFrame(pose.frame);
        Frame([&] { arm.Render(); });
        const Vector tip = arm.GetBonePosition(1, {0, 15, 0});
        EXPECT_TRUE(Near(AtWorld(tip), 1, 1, 1)) << "bone point (" << tip.x << ", " << tip.y << ")";
        EXPECT_TRUE(Near(AtWorld(pose.unlit), 0, 0, 0));
        EXPECT_TRUE(arm.CollideSegment(tip + Vector{0, 0, -10}, tip + Vector{0, 0, 10}, 1));
    }
}

TEST_F(SceneOnDisplay, WhatLiesOutOfViewIsLeftOutButWhatAPoseOrPlacementBringsIntoViewIsDrawn) {
    // The view spans x -133..133 at z = 0.
    Mesh aside = Wall(0, 20);
    aside.SetColor(EngineGlobals::RGBA(1, 1, 1, 1));
    aside.SetPosition(300, 0, 0);
    Frame([&] { aside.Render(); });
    EXPECT_EQ(scene_.GetTriangleCount(), 0) << "a mesh wholly out of view";

    // Built far to the right, placed back in the middle.
    Mesh carried = scene_.CreateMesh("carried");
    carried.AddWall(0, 980, 0, 1020, 0, 40, -20, 1, 1);
    carried.SetColor(EngineGlobals::RGBA(1, 1, 1, 1));
    carried.SetPosition(-1000, 0, 0);
    Frame([&] { carried.Render(); });
    EXPECT_GT(scene_.GetTriangleCount(), 0);
    EXPECT_TRUE(Near(AtWorld({0, 0, 0}), 1, 1, 1)) << "a mesh its placement carries into view";

    // Upright just past the right edge; bent, the arm reaches back in.
    std::ofstream(folder_ / "arm.x") << "stand-in";
    eng::SetModelLoader([](const std::string&, std::string*) { return ArmModel(); });
    Actor arm = Actor::Create();
    arm.LoadXFile("arm.x");
    arm.SetPosition(150, 0, 0);
    arm.SetAnimationByName("Bend");
    arm.SetAnimationSpeed(0);
    arm.SetCurrentFrame(0);
    Frame([&] { arm.Render(); });
    EXPECT_EQ(scene_.GetTriangleCount(), 0) << "an actor whose pose is wholly out of view";
    arm.SetCurrentFrame(10);
    Frame([&] { arm.Render(); });
    EXPECT_GT(scene_.GetTriangleCount(), 0);
    EXPECT_TRUE(Near(AtWorld({131, 20, 0}), 1, 1, 1)) << "the bent arm's tip, inside the view";
}

// A fence is hundreds of quads of one look: neighbouring groups that look
// alike are drawn as one call, and the picture is the one the groups drawn
// one by one give.
TEST_F(SceneOnDisplay, NeighbouringGroupsThatLookAlikeAreOneDrawAndTheSamePicture) {
    const int red = textures_.LoadTexture(Picture("red.bmp", 2, 2, std::vector<Rgb>(4, Rgb{255, 0, 0})), "red",
                                          EngineGlobals::RGBA(0, 0, 0, 0));
    const int green = textures_.LoadTexture(Picture("green.bmp", 2, 2, std::vector<Rgb>(4, Rgb{0, 255, 0})), "green",
                                            EngineGlobals::RGBA(0, 0, 0, 0));
    struct Case {
        const char* name;
        const char* textures;  // one letter a quad: r red, g green
        int tintedQuad;        // given a colour of its own, or -1
        int draws;
    };
    const Case cases[] = {
        {"one look", "rrrrrrrrrrrrrrrr", -1, 1},
        {"two runs", "rrrrrrrrgggggggg", -1, 2},
        {"alternating", "rgrgrgrgrgrgrgrg", -1, 16},
        {"a tinted quad splits its run", "rrrrrrrrrrrrrrrr", 5, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int quads = static_cast<int>(std::string(c.textures).size());
        auto texture = [&](int k) { return c.textures[k] == 'r' ? red : green; };
        const int32_t tint = EngineGlobals::RGBA(0.5f, 0.5f, 1, 1);
        Mesh fence = scene_.CreateMesh("fence");
        for (int k = 0; k < quads; ++k) {
            const float x = -120.0f + 15.0f * static_cast<float>(k);
            fence.AddWall(texture(k), x, 0, x + 15, 0, 100, -50, 1, 1);
        }
        if (c.tintedQuad >= 0) fence.SetColor(tint, c.tintedQuad);
        Frame([&] { fence.Render(); });
        EXPECT_EQ(eng::TheEngine().backend->DrawCalls3D(), c.draws);
        const std::vector<uint8_t> merged = picture_;

        std::vector<Mesh> apart;
        for (int k = 0; k < quads; ++k) {
            const float x = -120.0f + 15.0f * static_cast<float>(k);
            apart.push_back(scene_.CreateMesh("post"));
            apart.back().AddWall(texture(k), x, 0, x + 15, 0, 100, -50, 1, 1);
            if (k == c.tintedQuad) apart.back().SetColor(tint);
        }
        Frame([&] {
            for (Mesh& m : apart) m.Render();
        });
        EXPECT_EQ(eng::TheEngine().backend->DrawCalls3D(), quads);
        EXPECT_TRUE(picture_ == merged) << "the merged draw changed the picture";
        EXPECT_TRUE(Near(AtWorld({-112, 0, 0}), 1, 0, 0)) << "the first quad is drawn";
        fence.Destroy();
        for (Mesh& m : apart) m.Destroy();
    }
}

// A card as the asset generator writes a two-sided one: the quad's halves
// (a, b, c) and (a, c, d), then the same corners reversed with the normal
// turned, in the order `order` gives (F1 F2 B1 B2 is the generator's; "F"
// alone, the front only).
std::shared_ptr<eng::ModelData> CardModel(const std::string& order) {
    auto model = std::make_shared<eng::ModelData>();
    const int group = model->AddGroup("card");
    const Vector corners[4] = {{-60, -50, 0}, {60, -60, 0}, {70, 55, 0}, {-50, 60, 0}};
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    auto corner = [&](int k, float side) {
        eng::Vertex v;
        v.position = corners[k];
        v.normal = {0, 0, -side};
        v.u = uv[k][0];
        v.v = uv[k][1];
        return v;
    };
    for (size_t i = 0; i + 1 < order.size(); i += 2) {
        const float side = order[i] == 'F' ? 1.0f : -1.0f;
        const bool first = order[i + 1] == '1';
        if (side > 0) model->AddTriangle(group, corner(0, 1), corner(first ? 1 : 2, 1), corner(first ? 2 : 3, 1));
        else model->AddTriangle(group, corner(0, -1), corner(first ? 2 : 3, -1), corner(first ? 1 : 2, -1));
    }
    model->Finalize();
    return model;
}

// The display draws a two-sided face once, shaded as the two blends of its
// sides would leave it.
class TwoSidedCard : public SceneOnDisplay {
protected:
    void SetUp() override {
        SceneOnDisplay::SetUp();
        for (const char* o : {kFolded, kApart, kFront}) {
            models_[std::string(o) + ".x"] = CardModel(o);
            std::ofstream(folder_ / (std::string(o) + ".x")) << "stand-in";
        }
        eng::SetModelLoader([this](const std::string& path, std::string*) {
            return models_.at(std::filesystem::path(path).filename().string());
        });
    }

    // Largest difference of any channel between two pictures, and how many
    // pixels differ by more than `steps`.
    static std::pair<int, int> Compare(const std::vector<uint8_t>& x, const std::vector<uint8_t>& y, int steps) {
        int most = 0, over = 0;
        for (size_t i = 0; i + 2 < x.size() && i + 2 < y.size(); i += 3) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(x[i + k] - y[i + k]));
            most = std::max(most, d);
            over += d > steps;
        }
        return {most, over};
    }

    // The generator's order (folded), one where no face is next to its
    // reverse (drawn apart, as before the fold), and the front alone.
    static constexpr const char* kFolded = "F1F2B1B2";
    static constexpr const char* kApart = "F1B2B1F2";
    static constexpr const char* kFront = "F1F2";
    std::map<std::string, std::shared_ptr<eng::ModelData>> models_;
};

TEST_F(TwoSidedCard, OneColourIsTheExactTwoBlendsWithinAStep) {
    const int base[3] = {51, 102, 230}, card[3] = {204, 77, 128};
    Mesh back = Wall(30);
    back.SetColor(EngineGlobals::RGBA(base[0] / 255.0f, base[1] / 255.0f, base[2] / 255.0f, 1));
    for (const float alpha : {0.2f, 0.5f, 0.8f}) {
        SCOPED_TRACE(alpha);
        Mesh m = scene_.CreateMesh("card");
        m.LoadXFile(std::string(kFolded) + ".x");
        m.SetColor(EngineGlobals::RGBA(card[0] / 255.0f, card[1] / 255.0f, card[2] / 255.0f, alpha));
        m.SetTransparency({.alphaTest = true, .alphaReference = 20, .blended = true});
        Frame([&] {
            back.Render();
            m.Render();
        });
        const double a = std::lround(alpha * 255) / 255.0;
        const Rgb got = At(512, 384);
        const int channel[3] = {got.r, got.g, got.b};
        for (int k = 0; k < 3; ++k) {
            const double twice = a * card[k] + a * (1 - a) * card[k] + (1 - a) * (1 - a) * base[k];
            EXPECT_LE(std::fabs(channel[k] - twice), 1.0) << "channel " << k << ": " << channel[k] << " for " << twice;
        }
        m.Destroy();
    }
}

// A picture of every alpha, lit, fogged and seen at a slant: the folded card
// is the card drawn apart within the rounding of the display's two 8-bit
// blends (each product of a blend is rounded: up to 3 steps), not the paler
// front alone. Drawn apart, the second side at the same depth is sometimes an
// ulp behind the first and fails the depth test, so the reference writes no
// depth (nothing is drawn after the card).
TEST_F(TwoSidedCard, APictureOfEveryAlphaLooksAsItsSidesDrawnApart) {
    // Keyed texels between coloured ones: bilinear sampling gives every alpha
    // from 0 to 1 across the card.
    std::vector<Rgb> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            pixels.push_back((x + y) % 3 == 0 ? Rgb{0, 0, 0} : Rgb{40 + 25 * x, 230 - 20 * y, 90 + 15 * (x ^ y)});
    const int needles =
        textures_.LoadTexture(Picture("needles.bmp", 8, 8, pixels), "needles", EngineGlobals::RGBA(0, 0, 0, 1));
    std::vector<Rgb> stripes;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) stripes.push_back(Rgb{60 * x, 255 - 60 * y, 128});
    const int ground = textures_.LoadTexture(Picture("stripes.bmp", 4, 4, stripes), "stripes");
    scene_.SetAmbientLight(0.3f, 0.3f, 0.3f);
    LightDescription sun;
    sun.type = 3;
    sun.diffuse = {0.9f, 0.8f, 0.7f, 1};
    sun.direction = {0.3f, -0.5f, 1};
    lights_.CreateLight(sun);
    const int lit = materials_.CreateMaterial("needles");
    materials_.SetAmbient(lit, 0.6f, 0.7f, 0.5f, 1);
    materials_.SetDiffuse(lit, 0.8f, 0.9f, 0.7f, 1);
    const MeshTransparency tested{.alphaTest = true, .alphaReference = 128, .blended = true};
    struct Case {
        const char* name;
        bool lit, fog;
        float alpha;  // the card's colour's
        MeshTransparency transparency;
        Vector turn;
    };
    const Case cases[] = {
        {"lit, fogged, alpha-tested, seen from the front", true, true, 1, tested, {0.3f, 0.4f, 0}},
        {"lit, seen from behind", true, false, 1, tested, {0.2f, 2.7f, 0.1f}},
        {"unlit and faint, no depth written", false, true, 0.6f, {.depthWrite = false, .blended = true},
         {-0.4f, 0.3f, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        atmosphere_.SetFogRange(60, 160, 0);
        atmosphere_.SetFogMode(3, 2);
        atmosphere_.SetFogColor(0.7f, 0.75f, 0.8f, 1);
        atmosphere_.EnableFog(c.fog);
        std::vector<std::vector<uint8_t>> shots;
        for (const char* o : {kFolded, kApart, kFront}) {
            Mesh back = Wall(30);
            back.SetTexture(ground);
            Mesh card = scene_.CreateMesh("card");
            card.LoadXFile(std::string(o) + ".x");
            card.SetTexture(needles);
            if (c.lit) card.SetMaterial(lit);
            card.SetColor(EngineGlobals::RGBA(1, 1, 1, c.alpha));
            MeshTransparency t = c.transparency;
            if (o != kFolded) t.depthWrite = false;
            card.SetTransparency(t);
            card.SetRotation(c.turn.x, c.turn.y, c.turn.z);
            Frame([&] {
                back.Render();
                card.Render();
            });
            shots.push_back(picture_);
            back.Destroy();
            card.Destroy();
        }
        const auto [most, over] = Compare(shots[0], shots[1], 1);
        EXPECT_LE(most, 3) << over << " pixels differ by more than a step";
        const auto [paler, changed] = Compare(shots[0], shots[2], 4);
        EXPECT_GT(changed, 2000) << "the front alone looks the same: the test sees no second blend";
    }
}

TEST_F(SceneOnDisplay, RenderModesDrawPointsLinesOrFilledTriangles) {
    Mesh wall = Wall(0, 50);
    wall.SetColor(EngineGlobals::RGBA(1, 1, 1, 1));
    int covered[4] = {};
    for (int mode : {3, 1, 2}) {
        scene_.SetRenderMode(mode);
        Frame([&] { wall.Render(); });
        covered[mode] = CountNotBlack(0, 0, 1024, 768);
    }
    // The wall is 384 x 384 pixels.
    EXPECT_NEAR(covered[3], 384 * 384, 1600);
    EXPECT_GT(covered[2], 4 * 300);
    EXPECT_LT(covered[2], 384 * 384 / 20);
    EXPECT_TRUE(Near(At(512 + 40, 384 + 20), 0, 0, 0)) << "inside the wireframe is empty";
    EXPECT_GT(covered[1], 0);
    EXPECT_LT(covered[1], covered[2]);
}

TEST_F(SceneOnDisplay, TheSkyBoxShowsItsFacesAroundTheCameraBehindEverything) {
    const char* names[6] = {"front", "back", "left", "right", "up", "down"};
    const Rgb colours[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
    int index[6];
    for (int f = 0; f < 6; ++f)
        index[f] = textures_.LoadTexture(Picture(std::string(names[f]) + ".bmp", 2, 2,
                                                 std::vector<Rgb>(4, colours[f])), names[f]);
    atmosphere_.SetSkyBoxTextures(index[0], index[1], index[2], index[3], index[4], index[5]);
    atmosphere_.SetSkyBoxSize(400);
    atmosphere_.EnableSkyBox(true);
    Mesh wall = Wall(0, 20);
    wall.SetColor(EngineGlobals::RGBA(1, 1, 1, 1));
    const struct {
        Vector look;
        int face;
    } views[] = {{{0, 0, 1}, 0}, {{0, 0, -1}, 1}, {{-1, 0, 0}, 2}, {{1, 0, 0}, 3}, {{0, 1, 0.001f}, 4}, {{0, -1, 0.001f}, 5}};
    for (const auto& v : views) {
        SCOPED_TRACE(names[v.face]);
        camera_.SetPositionAndTarget(0, 0, -100, v.look.x, v.look.y, -100 + v.look.z);
        // The sky with a far plane past its corners, the world with a short one.
        Frame([&] {
            scene_.SetViewFrustum(90, 1000);
            atmosphere_.Render();
            scene_.SetViewFrustum(90, 200);
            wall.Render();
        });
        const Rgb& c = colours[v.face];
        EXPECT_TRUE(Near(At(512, 150), c.r / 255.0, c.g / 255.0, c.b / 255.0));
    }
    camera_.SetPositionAndTarget(0, 0, -100, 0, 0, 0);
    Frame([&] {
        atmosphere_.Render();
        wall.Render();
    });
    EXPECT_TRUE(Near(At(512, 384), 1, 1, 1)) << "the world is drawn over the sky";
    wall.SetColor(EngineGlobals::RGBA(1, 1, 1, 0.5));
    Frame([&] {
        atmosphere_.Render();
        wall.Render();
    });
    EXPECT_TRUE(Near(At(512, 384), 1, 0.5, 0.5)) << "a translucent world is blended over the sky";
}

TEST_F(SceneOnDisplay, ABigTerrainIsCulledToTheViewAndCountedAsDrawn) {
    std::ofstream(folder_ / "slope.hmi") << "stand-in";
    eng::SetHeightMapLoader([](const std::string&, eng::HeightMapData* map, std::string*) {
        map->width = 256;
        map->depth = 2048;
        map->heights.resize(256u * 2048u);
        for (int j = 0; j < 2048; ++j)
            for (int i = 0; i < 256; ++i)
                map->heights[static_cast<size_t>(j * 256 + i)] = 0.5f * std::sin(i * 0.1f) + (2048 - j) * 0.2f;
        return true;
    });
    Terrain terrain = Terrain::Create();
    terrain.LoadHeightMap("slope.hmi");
    terrain.SetScale(18, 20, 18);
    terrain.SetTextureScale(16, 16);
    const int m = materials_.CreateMaterial("master");
    materials_.SetEmissive(m, 1, 1, 1, 1);
    terrain.SetMaterial(m);
    const float x = 128 * 18, z = 1000 * 18;
    const float ground = terrain.GetHeight(x, z);
    camera_.SetPositionAndTarget(x, ground + 40, z, x, ground, z - 200);
    scene_.SetViewFrustum(70, 3000);
    Frame([&] { terrain.Render(); });
    const int32_t drawn = scene_.GetTriangleCount();
    const int64_t all = 2LL * 255 * 2047;
    EXPECT_GT(drawn, 2000);
    EXPECT_LT(drawn, all / 4) << "chunks out of view or far off are left out or coarse";
    EXPECT_TRUE(Near(At(512, 700), 1, 1, 1)) << "the ground below the view is drawn";
    // The ground point picked at a pixel is the one drawn there: it lies on the terrain.
    CollisionResult pick = terrain.PickAtScreen(512, 600);
    ASSERT_TRUE(pick.IsCollision());
    EXPECT_NEAR(pick.GetImpactPoint().y, terrain.GetHeight(pick.GetImpactPoint().x, pick.GetImpactPoint().z), 0.05);
    eng::SetHeightMapLoader(eng::ReadHmiHeightMap);
}

TEST_F(SceneOnDisplay, TheGroundShowsItsTextureWhereItsCellsPutItInEveryChunk) {
    // A level ground textured with a 2 x 2 picture once across each chunk
    // (32 cells of 18 units): each quarter of a chunk shows one texel's colour.
    std::ofstream(folder_ / "flat.hmi") << "stand-in";
    eng::SetHeightMapLoader([](const std::string&, eng::HeightMapData* map, std::string*) {
        map->width = map->depth = 257;
        map->heights.assign(257u * 257u, 0.0f);
        for (int j = 0; j < 257; ++j)
            for (int i = 0; i < 257; ++i) map->heights[static_cast<size_t>(j * 257 + i)] = 0.01f * static_cast<float>(i % 3);
        return true;
    });
    Terrain terrain = Terrain::Create();
    terrain.LoadHeightMap("flat.hmi");
    terrain.SetScale(18, 20, 18);
    terrain.SetTextureScale(1, 1);
    const int quarters = textures_.LoadTexture(
        Picture("quarters.bmp", 2, 2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}}), "quarters");
    terrain.SetTexture(quarters);
    const int m = materials_.CreateMaterial("master");
    materials_.SetEmissive(m, 1, 1, 1, 1);
    terrain.SetMaterial(m);
    scene_.SetViewFrustum(70, 3000);
    constexpr float kChunk = 32 * 18;
    struct Case {
        int chunkX, chunkZ;
        float u, v;  // within the chunk
        Rgb expected;
    };
    const Case cases[] = {
        {0, 0, 0.25f, 0.25f, {255, 0, 0}}, {0, 0, 0.75f, 0.25f, {0, 255, 0}}, {0, 0, 0.25f, 0.75f, {0, 0, 255}},
        {3, 5, 0.75f, 0.75f, {255, 255, 255}}, {7, 2, 0.75f, 0.25f, {0, 255, 0}}, {6, 7, 0.25f, 0.75f, {0, 0, 255}},
        // Seen from the far corner, the first chunk was out of reach and let
        // go: it is drawn as before when the view comes back.
        {0, 0, 0.75f, 0.75f, {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chunk " << c.chunkX << "," << c.chunkZ << " at " << c.u << "," << c.v);
        const float x = (static_cast<float>(c.chunkX) + c.u) * kChunk, z = (static_cast<float>(c.chunkZ) + c.v) * kChunk;
        // From above, a little to the side of the point.
        camera_.SetPositionAndTarget(x, 60, z - 20, x, 0, z);
        Frame([&] { terrain.Render(); });
        EXPECT_TRUE(Near(AtWorld({x, terrain.GetHeight(x, z), z}), c.expected.r / 255.0, c.expected.g / 255.0,
                         c.expected.b / 255.0));
    }
    eng::SetHeightMapLoader(eng::ReadHmiHeightMap);
}

TEST_F(SceneOnDisplay, TheGroundIsDrawnWhereTheWorldsHeightsPutIt) {
    // Hills on cells longer along z than along x, seen from above through a
    // black linear fog: each pixel's brightness says how far off the drawn
    // ground is, against the point the world's own ray meets the ground at.
    std::ofstream(folder_ / "hills.hmi") << "stand-in";
    eng::SetHeightMapLoader([](const std::string&, eng::HeightMapData* map, std::string*) {
        map->width = map->depth = 129;
        map->heights.resize(129u * 129u);
        for (int j = 0; j < 129; ++j)
            for (int i = 0; i < 129; ++i)
                map->heights[static_cast<size_t>(j * 129 + i)] =
                    3 * std::sin(static_cast<float>(i) * 0.45f) + 2 * std::cos(static_cast<float>(j) * 0.3f) +
                    0.02f * static_cast<float>(i + 2 * j);
        return true;
    });
    Terrain terrain = Terrain::Create();
    terrain.LoadHeightMap("hills.hmi");
    terrain.SetScale(5, 2, 8);
    terrain.SetTexture(textures_.LoadTexture(Picture("white.bmp", 1, 1, {{255, 255, 255}}), "white"));
    const int m = materials_.CreateMaterial("master");
    materials_.SetEmissive(m, 1, 1, 1, 1);
    terrain.SetMaterial(m);
    constexpr float kFogEnd = 120;
    atmosphere_.SetFogRange(0, kFogEnd, 0);
    atmosphere_.SetFogMode(3, 2);
    atmosphere_.SetFogColor(0, 0, 0, 1);
    atmosphere_.EnableFog(true);
    scene_.SetViewFrustum(70, 3000);
    // Over the seams of chunks (every 32 cells: 160 along x, 256 along z).
    for (const Vector at : {Vector{160, 0, 256}, Vector{330, 0, 500}}) {
        SCOPED_TRACE(testing::Message() << "looking at " << at.x << "," << at.z);
        const float ground = terrain.GetHeight(at.x, at.z);
        camera_.SetPositionAndTarget(at.x - 25, ground + 45, at.z - 35, at.x, ground, at.z);
        Frame([&] { terrain.Render(); });
        const eng::CameraState& eye = eng::TheWorld().camera;
        int compared = 0;
        for (int y = 200; y < 768; y += 37)
            for (int x = 20; x < 1024; x += 53) {
                CollisionResult pick = terrain.PickAtScreen(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                if (!pick.IsCollision()) continue;
                const Vector p = pick.GetImpactPoint();
                const float depth = eng::Dot(p - eye.position, eye.forward);
                const double lit = std::clamp((kFogEnd - depth) / kFogEnd, 0.0f, 1.0f);
                EXPECT_TRUE(Near(At(x, y), lit, lit, lit)) << "pixel " << x << "," << y << ", " << depth << " away";
                ++compared;
            }
        EXPECT_GT(compared, 150);
    }
    atmosphere_.EnableFog(false);
    eng::SetHeightMapLoader(eng::ReadHmiHeightMap);
}

// A window destroyed from outside gets no more frames (Mesa's software
// renderer does not survive drawing into it); the game's shutdown, which
// the close request starts, closes it.
TEST_F(SceneOnDisplay, NoFrameIsDrawnIntoAWindowDestroyedFromOutside) {
    Mesh near = Wall(0, 50), far = Wall(20);
    far.SetColor(EngineGlobals::RGBA(0, 1, 0, 1));
    Frame([&] { near.Render(); });
    ASSERT_EQ(eng::TheEngine().backend->DrawCalls3D(), 1);
    ASSERT_TRUE(DestroyWindowFromOutside(SDL_GL_GetCurrentWindow()));
    engine_.Clear();
    near.Render();
    far.Render();
    engine_.RenderToScreen();
    EXPECT_EQ(eng::TheEngine().backend->DrawCalls3D(), 1) << "a frame was drawn into the destroyed window";
    engine_.ProcessMessages();
    EXPECT_TRUE(engine_.QuitRequested());
}

}  // namespace
