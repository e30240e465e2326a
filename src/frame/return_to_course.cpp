// Putting a rider who has left the course back on it: the scene freezes and
// fades to a picture, the rider is set down at the nearest path node facing
// along the course, and the picture fades away again.
//
// The nearest node is searched within 10000 units; a rider farther than that
// from every node (a level whose nodes lie elsewhere, or nodes kept from
// another level) goes to the nearest node at any distance, so the return
// always ends on a node of the list. A rider who has left the height map's
// area altogether is returned the same way, to the nearest node on the map.
#include <cmath>
#include <limits>

#include "enemies/enemies.h"
#include "engine/context.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "effects/effects.h"
#include "frame/frame.h"
#include "rider/rider.h"
#include "screens/screens.h"
#include "view/view.h"
#include "world/world.h"

namespace {

constexpr float kFullTurn = 2 * kRoundedPi;
constexpr float kFadeSeconds = 0.5f;
// A clock that stands still (a script with zero-length frames) would
// otherwise hold the game in a fade for ever.
constexpr int kMostFadeFrames = 2000;

// `onTheMap`: only nodes over the height map's area count.
int NearestNode(float limit, bool onTheMap = false) {
    auto& g = G();
    int chosen = 0;
    g.nearestNodeDistance = limit;
    for (int n = 1; n <= g.pathNodeCount; ++n) {
        if (onTheMap && !g.terrain.Contains(g.pathNodes(n).x, g.pathNodes(n).z)) continue;
        float d = MathLib::Distance2D(g.riderX, g.riderZ, g.pathNodes(n).x, g.pathNodes(n).z);
        if (d < g.nearestNodeDistance) {
            g.nearestNodeDistance = d;
            chosen = n;
        }
    }
    return chosen;
}

void SetDownOnNode(int n) {
    auto& g = G();
    g.riderX = g.pathNodes(n).x;
    g.riderZ = g.pathNodes(n).z;
    float ground = g.terrain.GetHeight(g.riderX, g.riderZ) + 2;
    g.groundHeight = ground;
    g.riderY = ground;
    g.onIce = false;
    for (int j = 1; j <= g.iceCount; ++j) {
        const GameState::IcePlatform& ice = g.icePlatforms(j);
        if (!(ice.minX < g.riderX && g.riderX < ice.maxX && ice.minZ < g.riderZ && g.riderZ < ice.maxZ))
            continue;
        if (g.riderY < ice.top) g.airborne = false;
        if (g.groundHeight < ice.top && !g.airborne) {
            g.onIce = true;
            g.airborne = false;
            g.riderY = ice.top + 25;
        }
    }
}

// Headings past a full turn are brought back, and headings beyond a quarter
// turn are mirrored; the node keeps the rewritten heading.
void FaceAlongNode(int n) {
    auto& g = G();
    float h = g.pathNodes(n).heading;
    if (h > kFullTurn) h = h - kFullTurn;
    if (kRoundedPi / 2 - h < 0) h = kFullTurn - h;
    g.pathNodes(n).heading = h;
    g.ang = kRoundedPi / 2 - h;
    g.turnchar = kRoundedPi / 2 - h;
}

void SetBannerSpeeds(bool frozen) {
    auto& g = G();
    for (int i = 0; i <= 50; ++i) {
        if (!g.bannerActor(i).Exists()) continue;
        g.bannerActor(i).SetAnimationSpeed(frozen ? 0.0001f : static_cast<float>(Int(Rnd() * 500) + 700));
    }
}

// One frame of the frozen scene under the picture; the alpha of each corner
// follows the clock read for that corner.
template <class Alpha>
void DrawFadeFrame(Alpha alphaNow) {
    auto& g = G();
    g.engine.Clear();
    RenderWorld();
    DrawHud();
    g.screen2D.BeginDrawing();
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    DrawQuarteredPicture(
        {"reset1", "reset2", "reset3", "reset4"},
        [&alphaNow] {
            return std::array<int32_t, 4>{EngineGlobals::RGBA(1, 1, 1, alphaNow()), EngineGlobals::RGBA(1, 1, 1, alphaNow()),
                                          EngineGlobals::RGBA(1, 1, 1, alphaNow()), EngineGlobals::RGBA(1, 1, 1, alphaNow())};
        },
        CoverScale());
    g.screen2D.EndDrawing();
    g.engine.RenderToScreen();
}

template <class Alpha>
void Fade(Alpha alphaNow) {
    auto& g = G();
    int frames = 0;
    do {
        DrawFadeFrame(alphaNow);
        if (++frames >= kMostFadeFrames) {
            eng::Warn("the return to the course ends its fade: the clock did not move for " +
                      std::to_string(frames) + " frames");
            break;
        }
    } while (TimeOfDay() < g.returnStartTime + kFadeSeconds);
}

void ResetRider() {
    auto& g = G();
    g.returnStartTime = TimeOfDay();
    g.flipAngle = 0;
    g.turnRate = 0;
    g.vertSpeed = 0;
    g.speed = 0.25f;
    g.jumpHeld = false;
    g.wipedOut = false;
    g.currentAnim = "MainGoing";
    g.riderModel.SetAnimationByName(g.currentAnim);
    AimRiderBones();
    AssignModelSets();
    PlaceRiderAndCamera();
    UpdateRidingSounds();
    if (IsDarkLevel(g.lightLevel)) SelectFloodlights();
    if (g.snowMachineCount > 0) UpdateBlowerSource();
}

void ReturnToNode(int n) {
    auto& g = G();
    SetDownOnNode(n);
    FaceAlongNode(n);
    g.lookYaw = -0.15f;
    g.lookPitch = g.mouseInvert * -0.2f;

    g.returnStartTime = TimeOfDay();
    g.riderModel.SetAnimationSpeed(0);
    FreezeSet(1);
    FreezeSet(2);
    SetBannerSpeeds(true);

    Fade([&] { return 2 * (TimeOfDay() - g.returnStartTime); });
    ResetRider();
    Fade([&] { return 2 * (kFadeSeconds - (TimeOfDay() - g.returnStartTime)); });

    g.riderModel.SetAnimationSpeed(1);
    SetSetAnimationSpeed(1, 30);
    SetSetAnimationSpeed(2, 30);
    SetBannerSpeeds(false);
}

}  // namespace

void ReturnToCourse() {
    auto& g = G();
    if (g.pathNodeCount < 1) return;
    int n = NearestNode(10000);
    if (n == 0) n = NearestNode(std::numeric_limits<float>::infinity());
    ReturnToNode(n);
}

// A node off the map would only send the rider out again: such nodes are
// passed over, and a level with none on the map leaves the rider be.
void ReturnOntoTheMap() {
    auto& g = G();
    if (g.pathNodeCount < 1 || !g.terrain.Exists()) return;
    int n = NearestNode(std::numeric_limits<float>::infinity(), true);
    if (n != 0) ReturnToNode(n);
}
