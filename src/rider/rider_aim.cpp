// The rider's upper body and gun arm turn toward the mouse look.
#include "state/game_state.h"
#include "rider/rider.h"

void AimRiderBones() {
    auto& g = G();
    float invert = static_cast<float>(g.mouseInvert);
    g.riderModel.SetBoneController(1, g.lookYaw * 30 + 170);
    g.riderModel.SetBoneController(0, g.lookPitch * 30 * invert + 180);
    g.riderModel.SetBoneController(2, g.lookPitch * (-20) * invert + 160);
}
