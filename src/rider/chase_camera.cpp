// The chase camera behind the rider and the rider model's pose.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "rider/death_view.h"
#include "rider/rider_state.h"

namespace {

constexpr float kWheelZoom = 3.0f;
constexpr float kNearest = 20.0f;
constexpr float kFarthest = 80.0f;
constexpr int kFlipBone = 4;

// The camera trails the travel direction, not the board: during an air spin
// it stays behind the flight path.
void PlaceChaseCamera() {
    auto& g = G();
    g.cameraY = g.cameraDistance / 2.5f + g.riderY + 10;
    g.cameraX = g.riderX - g.cameraDistance * std::cos(g.ang);
    g.cameraZ = g.riderZ - g.cameraDistance * std::sin(g.ang);
}

void AimChaseCamera() {
    auto& g = G();
    float look = g.ang + g.lookYaw;
    g.camera.SetPositionAndTarget(g.cameraX, g.cameraY, g.cameraZ, g.cameraX + std::cos(look),
                                  g.cameraY + static_cast<float>(g.mouseInvert) * std::sin(g.lookPitch),
                                  g.cameraZ + std::sin(look));
}

}  // namespace

void UpdateCameraZoom() {
    auto& g = G();
    if (g.prevMouseWheel < g.mouseWheel) g.zoomSpeed = -kWheelZoom;
    if (g.prevMouseWheel > g.mouseWheel) g.zoomSpeed = kWheelZoom;
    g.zoomSpeed -= static_cast<float>(Sgn(g.zoomSpeed)) * g.TimeElapsed;
    if (std::fabs(g.zoomSpeed) < 0.5f) g.zoomSpeed = 0;
    g.cameraDistance += g.zoomSpeed;
    if (g.cameraDistance < kNearest) g.cameraDistance = kNearest;
    if (g.cameraDistance > kFarthest) g.cameraDistance = kFarthest;
}

// The model sinks and leans into a carve, more the faster and harder it turns.
void PoseRider(FlipBone flipBone) {
    auto& g = G();
    g.riderModel.SetPosition(g.riderX, g.riderY - std::fabs(g.speed * g.turnRate * 2000), g.riderZ);
    float yaw = MathLib::DegToRad(270 - g.turnchar * 180 / kRoundedPi);
    float roll = MathLib::DegToRad(g.speed * 20000 * (-g.turnRate));
    g.riderModel.SetRotation(0, yaw, roll);
    if (flipBone == FlipBone::kRequired || g.riderModel.BoneControllerCount() > kFlipBone)
        g.riderModel.SetBoneController(kFlipBone, g.flipAngle * -0.09f);
}

void PlaceRiderAndChaseCamera() {
    auto& g = G();
    PoseRider(FlipBone::kRequired);
    PlaceChaseCamera();
    if (g.currentAnim != "Dead") {
        AimChaseCamera();
    } else {
        ShowDeathView();
    }
}
