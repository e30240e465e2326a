// The level's other models: banner, pine, floodlight, snow cannon, decal
// square and falling-snow dome.
#pragma once

#include "recipe.h"

namespace forge::models {

namespace banner {
constexpr float kPostX = 45;       // posts at x = -45 and +45, the banner facing +z
constexpr int kWaveFrames = 1000;  // one wave cycle; the game plays it at 700-1200 frames a second
}  // namespace banner

Recipe MakeBanner();
Recipe MakePineTree();
Recipe MakeFloodlightPole();
Recipe MakeFloodlightLamp();
Recipe MakeSnowMachine();
Recipe MakeXZPlane();
Recipe MakeSnowDome();

}  // namespace forge::models
