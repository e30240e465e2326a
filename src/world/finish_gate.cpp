#include "world/finish_gate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "state/game_state.h"
#include "world/level_reader.h"

namespace {

// Sizes of the post model "finishpost.x": the banner hangs from 52 to 76
// above the snow, so a rider passes under it; the posts are sunk by 5.
constexpr float kBannerBottom = 52, kBannerHeight = 24;
constexpr float kPostSunk = 5;
// One FINISH tile of the banner picture is four times as wide as high.
constexpr float kTileWidth = 4 * kBannerHeight;
// The back layer hangs a hair behind the front, so each side reads its own way.
constexpr float kLayerGap = 1.0f;

std::string Field(const char* what) { return std::string("the finish gate's ") + what; }

void BuildGate() {
    auto& g = G();
    for (int post = 1; post <= 2; ++post) {
        GatePost at = FinishPost(post);
        Mesh& mesh = g.finishPostMesh(post) = g.finishPostMesh(0).Duplicate();
        mesh.SetPosition(at.x, g.finishY - kPostSunk, at.z);
    }
    // Whole tiles across, so no word is cut at a post.
    float tiles = std::max(1.0f, std::round(g.finishWidth / kTileWidth));
    int texture = EngineGlobals::GetTexture("finishbanner");
    GatePost left = FinishPost(1), right = FinishPost(2);
    float backX = std::cos(g.finishHeading) * kLayerGap, backZ = std::sin(g.finishHeading) * kLayerGap;
    Mesh& banner = g.finishBannerMesh = g.scene.CreateMesh("");
    float bottom = g.finishY + kBannerBottom;
    // Seen by a rider coming down, the front layer runs left to right; the
    // back layer, seen from the run-out, the other way.
    banner.AddWall(texture, left.x, left.z, right.x, right.z, kBannerHeight, bottom, tiles, 1);
    banner.AddWall(texture, right.x + backX, right.z + backZ, left.x + backX, left.z + backZ, kBannerHeight, bottom,
                   tiles, 1);
    banner.SetMaterial(EngineGlobals::GetMaterial("master"));
}

}  // namespace

GatePost FinishPost(int post) {
    const auto& g = G();
    // Looking along the heading in the left-handed world, the right hand
    // points along (sin, -cos).
    float side = post == 2 ? 1.0f : -1.0f;
    float half = g.finishWidth / 2;
    return {g.finishX + side * half * std::sin(g.finishHeading), g.finishZ - side * half * std::cos(g.finishHeading)};
}

void ReadFinishGate(LevelReader& file, int count) {
    auto& g = G();
    if (count == 0) return;
    g.finishX = file.ReadSingle(Field("x"));
    g.finishY = file.ReadSingle(Field("y"));
    g.finishZ = file.ReadSingle(Field("z"));
    g.finishHeading = file.ReadSingle(Field("heading"));
    g.finishWidth = file.ReadSingle(Field("width"));
    // A gate without room between its posts could never be passed.
    if (!(g.finishWidth >= 10)) file.Fail(Field("width") + " must be at least 10");
    BuildGate();
    g.finishCount = 1;
}

void RemoveFinishGate() {
    auto& g = G();
    if (g.finishCount < 1) return;
    for (int post = 1; post <= 2; ++post)
        if (g.finishPostMesh(post).Exists()) g.finishPostMesh(post).Destroy();
    if (g.finishBannerMesh.Exists()) g.finishBannerMesh.Destroy();
    g.finishCount = 0;
}
