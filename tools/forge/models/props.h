// The level's other models: banner, pine, floodlight, snow cannon, decal
// square, falling-snow dome and the finish gate's post.
#pragma once

#include "recipe.h"

namespace forge::models {

namespace banner {
constexpr float kPostX = 45;       // posts at x = -45 and +45, the banner facing +z
constexpr int kWaveFrames = 1000;  // one wave cycle; the game plays it at 700-1200 frames a second
}  // namespace banner

namespace finish {
// A post of the finish gate: its foot at y = 0, the game sinks it a little.
// The game hangs the finish banner between two of them, from kBannerBottom
// to kBannerTop, so a rider passes under it.
constexpr float kPostHeight = 86;
constexpr float kBannerBottom = 52, kBannerTop = 76;
}  // namespace finish

Recipe MakeBanner();
Recipe MakePineTree();
Recipe MakeFloodlightPole();
Recipe MakeFloodlightLamp();
Recipe MakeSnowMachine();
Recipe MakeXZPlane();
Recipe MakeSnowDome();
Recipe MakeFinishPost();

}  // namespace forge::models
