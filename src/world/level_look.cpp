/*
 * Turns a level's header values into its light, terrain and sky. Sun and ambient grey are returned
 * for the caller to apply, while terrain, sky and fog are written straight into the shared game
 * state. ApplySkyAndFog takes the sky type and light level from that state, so the header has to
 * be read before it.
 */
#include "world/level_look.h"

#include <cmath>
#include <filesystem>

#include "engine/context.h"
#include "state/game_state.h"
#include "world/level_reader.h"

namespace {

std::string HeightMapPath(const std::string& mapsFolder, const std::string& mapName) {
    return mapsFolder + mapName + ".hmi";
}

void ShowSkyBox(const char* suffix) {
    auto& g = G();
    auto side = [suffix](const char* name) { return EngineGlobals::GetTexture(std::string(name) + suffix); };
    g.atmosphere.SetSkyBoxTextures(side("front"), side("back"), side("left"), side("right"), side("up"),
                                   side("down"));
    g.atmosphere.SetSkyBoxSize(g.drawDistance * 4);
    g.atmosphere.EnableSkyBox(true);
    g.atmosphere.EnableFog(false);
}

}  // namespace

LightDescription SunLightFor(float lightLevel) {
    LightDescription sun;
    sun.type = 3;
    float l = lightLevel;
    sun.diffuse = {3 * l, 3 * l, 3 * l, 1};
    sun.ambient = {4 * l, 4 * l, 4 * l, 1};
    sun.direction = EngineGlobals::NormalizedVector(1, 0, 1);
    return sun;
}

float AmbientGreyFor(float lightLevel) { return std::fabs(lightLevel - 0.1f); }

void RequireHeightMap(const std::string& mapsFolder, const std::string& mapName) {
    std::error_code error;
    std::string path = HeightMapPath(mapsFolder, mapName);
    // With an error_code, exists returns false instead of throwing, so a path that cannot be
    // examined counts as missing too.
    if (!std::filesystem::exists(eng::ResolvePath(path), error)) eng::Fatal(ShownDataName(path) + ": missing");
}

void BuildTerrain(const std::string& mapsFolder, const std::string& mapName) {
    auto& g = G();
    g.terrain = Terrain::Create();
    g.terrain.LoadHeightMap(HeightMapPath(mapsFolder, mapName));
    // Each height-map step is 18 units across; heights are scaled by 20.
    g.terrain.SetScale(18, 20, 18);
    g.terrain.SetMaterial(EngineGlobals::GetMaterial("master"));
    g.terrain.SetTextureScale(16, 16);
    g.terrain.SetTexture(EngineGlobals::GetTexture("snowtex"));
}

void ApplySkyAndFog() {
    auto& g = G();
    // Sky box and fog exclude each other. Each case also switches the other one off, because the
    // level before may have left it on.
    switch (g.skyType) {
        case 1:
            ShowSkyBox("");
            break;
        case 2:
            ShowSkyBox("2");
            break;
        case 0: {
            // The same grey as the ambient light, so the fog darkens together with the scenery.
            float a = AmbientGreyFor(g.lightLevel);
            g.atmosphere.SetFogRange(1500, 3500, 0.003f);
            g.atmosphere.SetFogMode(3, 2);
            g.atmosphere.SetFogColor(a, a, a, 1.0f);
            g.atmosphere.EnableFog(true);
            g.atmosphere.EnableSkyBox(false);
            break;
        }
        default:
            break;
    }
}
