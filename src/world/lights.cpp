// The seven lights: the sun, four floodlight lights and two muzzle flashes.
#include "state/game_state.h"
#include "world/asset_stages.h"
#include "world/level_look.h"

void CreateLights() {
    auto& g = G();
    g.sunLight = SunLightFor(g.lightLevel);
    g.floodlightLight = LightDescription{};
    g.floodlightLight.type = 1;
    g.floodlightLight.diffuse = {0.5f, 0.5f, 0.5f, 1};
    g.floodlightLight.ambient = {0.2f, 0.2f, 0.2f, 1};
    g.floodlightLight.range = 200;
    g.floodlightLight.falloff = 10;
    // The orange muzzle-flash lights: 6 at the rider's gun, 7 at a firing enemy.
    g.effectLight = LightDescription{};
    g.effectLight.type = 1;
    g.effectLight.diffuse = {0.3f, 0.15f, 0, 1};
    g.effectLight.ambient = {0.1f, 0.05f, 0, 1};
    g.effectLight.range = 18;
    g.effectLight.falloff = 0;

    int sun = g.lightEngine.CreateLight(g.sunLight);
    g.lightEngine.EnableLight(sun, true);
    for (int i = 2; i <= 5; ++i) g.lightEngine.EnableLight(g.lightEngine.CreateLight(g.floodlightLight), true);
    for (int i = 6; i <= 7; ++i) g.lightEngine.EnableLight(g.lightEngine.CreateLight(g.effectLight), false);
}
