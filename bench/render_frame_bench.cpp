// Frame time of a course as a run shows it: the terrain of a height map
// (optionally stretched to 2048 samples along z), its sky box, a few hundred
// trees and the rider, drawn by the sdl-gl display from the top of the
// course down. Prints milliseconds per frame and leaves a screenshot.
//
//   render_frame_bench DATA_FOLDER MAP [FRAMES] [SCREENSHOT.bmp] [--long]
//
// Run it under with_xvfb.sh (tests/display) to measure Mesa's software renderer.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "context.h"
#include "engine.h"
#include "loaders/hmi_heightmap.h"
#include "math3d.h"
#include "model.h"
#include "support/engine_setup.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: render_frame_bench DATA_FOLDER MAP [FRAMES] [SCREENSHOT.bmp] [--long]\n");
        return 2;
    }
    const std::string map = argv[2];
    const int frames = argc > 3 ? std::atoi(argv[3]) : 100;
    const std::string shot = argc > 4 ? argv[4] : "";
    const bool stretch = argc > 5 && std::string(argv[5]) == "--long";
    // The engine alone, as its own tests set it up: no game is involved.
    // Scripted: no waiting for the display's refresh.
    support::ConfigureEngineOnly(std::string(argv[1]) + "/",
                                 {.backend = eng::BackendKind::kSdlGl, .windowed = true, .scripted = true});
    if (stretch) {
        // The course's rows repeated down to 2048: a course as long as the engine must keep fast.
        eng::SetHeightMapLoader([](const std::string& path, eng::HeightMapData* out, std::string* error) {
            eng::HeightMapData source;
            if (!eng::ReadHmiHeightMap(path, &source, error)) return false;
            out->width = source.width;
            out->depth = 2048;
            out->heights.resize(static_cast<size_t>(out->width) * 2048);
            for (int j = 0; j < 2048; ++j) {
                const int from = j % source.depth;
                const float drop = static_cast<float>(j / source.depth) * -(source.heights[0] - source.heights.back());
                for (int i = 0; i < out->width; ++i)
                    out->heights[static_cast<size_t>(j * out->width + i)] =
                        source.heights[static_cast<size_t>(from * source.width + i)] + drop;
            }
            return true;
        });
    }

    Engine engine;
    Scene scene;
    Camera camera;
    TextureFactory textures;
    MaterialFactory materials;
    LightEngine lights;
    Atmosphere atmosphere;
    engine.InitFullscreen(1024, 768);
    const int snow = textures.LoadTexture("snowtex.jpg", "snowtex");
    const char* faces[6] = {"skies\\frsdayft.jpg", "skies\\frsdaybk.jpg", "skies\\frsdaylf.jpg",
                            "skies\\frsdayrt.jpg", "skies\\frsdayup.jpg", "skies\\frsdaydn.jpg"};
    int sky[6];
    for (int f = 0; f < 6; ++f) sky[f] = textures.LoadTexture(faces[f], "sky" + std::to_string(f));
    const int pine = textures.LoadTexture("fltpine1.dds", "fltpine", EngineGlobals::RGBA(0, 0, 0, 1));
    const int body = textures.LoadTexture("chartex3.bmp", "chartex");
    const int master = materials.CreateMaterial("master");
    materials.SetAmbient(master, 0.15f, 0.15f, 0.15f, 1);
    materials.SetDiffuse(master, 0.5f, 0.5f, 0.5f, 1);
    materials.SetEmissive(master, 0.15f, 0.15f, 0.2f, 1);
    const float light = 0.9f;
    LightDescription sun;
    sun.type = 3;
    sun.diffuse = {3 * light, 3 * light, 3 * light, 1};
    sun.ambient = {4 * light, 4 * light, 4 * light, 1};
    sun.direction = EngineGlobals::NormalizedVector(1, 0, 1);
    lights.CreateLight(sun);
    scene.SetAmbientLight(std::fabs(light - 0.1f), std::fabs(light - 0.1f), std::fabs(light - 0.1f));
    const float drawDistance = 3000;
    atmosphere.SetSkyBoxTextures(sky[0], sky[1], sky[2], sky[3], sky[4], sky[5]);
    atmosphere.SetSkyBoxSize(drawDistance * 4);
    atmosphere.EnableSkyBox(true);

    Terrain terrain = Terrain::Create();
    terrain.LoadHeightMap("Maps\\" + map + ".hmi");
    terrain.SetScale(18, 20, 18);
    if (std::getenv("BENCH_UNLIT") == nullptr) terrain.SetMaterial(master);
    terrain.SetTextureScale(16, 16);
    terrain.SetTexture(snow);

    // Trees along both sides of the fall line.
    std::vector<Mesh> trees;
    const float width = 255 * 18;
    for (int k = 0; k < 400; ++k) {
        const float x = (k % 2 == 0 ? 0.2f : 0.8f) * width + std::sin(k * 1.7f) * 300;
        const float z = 200 + k * 60.0f;
        Mesh tree = scene.CreateBillboard({.texture = pine,
                                           .position = {x, terrain.GetHeight(x, z) - 5, z},
                                           .width = 120,
                                           .height = 120,
                                           .facing = BillboardFacing::kUpright});
        tree.SetMaterial(master);
        tree.SetTransparency({.alphaTest = true, .alphaReference = 128, .blended = true});
        trees.push_back(tree);
    }
    ModelActor rider = ModelActor::Create();
    rider.LoadModel("FRSChar.mdl");
    rider.SetMaterial(master);
    rider.SetTexture(body);
    rider.SetScale(0.3f, 0.3f, 0.3f);

    // Downhill is the way the ground falls from the first row.
    const float x = width / 2;
    const float down = terrain.GetHeight(x, 100) > terrain.GetHeight(x, 2000) ? 1.0f : -1.0f;
    float z = down > 0 ? 300 : 18 * 1000;
    // BENCH_PARTS (default "sky,terrain,rider,trees") chooses what is drawn.
    const char* partsVariable = std::getenv("BENCH_PARTS");
    const std::string parts = partsVariable != nullptr ? partsVariable : "sky,terrain,rider,trees";
    auto has = [&parts](const char* part) { return parts.find(part) != std::string::npos; };
    double total = 0;
    int32_t triangles = 0;
    for (int f = 0; f < frames; ++f) {
        const float ground = terrain.GetHeight(x, z);
        rider.SetPosition(x, ground, z);
        rider.SetRotation(0, down > 0 ? 0 : eng::kPi, 0);
        camera.SetPositionAndTarget(x, ground + 30, z - 60 * down, x, ground + 10, z + 100 * down);
        const auto start = std::chrono::steady_clock::now();
        engine.Clear();
        scene.SetViewFrustum(70, drawDistance * 7);
        if (has("sky")) atmosphere.Render();
        scene.SetViewFrustum(70, drawDistance);
        if (has("terrain")) terrain.Render();
        if (has("rider")) rider.Render();
        for (Mesh& tree : trees) {
            if (!has("trees")) break;
            Vector p = tree.GetPosition();
            if (std::hypot(p.x - x, p.z - (z + down * drawDistance / 2)) < drawDistance / 1.5f) tree.Render();
        }
        engine.RenderToScreen();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        triangles = scene.GetTriangleCount();
        z += 8 * down;
    }
    std::printf("%s%s: %d frames, %.2f ms per frame, %d triangles in the last\n", map.c_str(),
                stretch ? " (2048 samples long)" : "", frames, total / frames, triangles);
    if (!shot.empty()) engine.SaveScreenshot(shot);
    engine.Release();
    return 0;
}
