// The camera circles the dead rider; ten seconds after death the pause menu
// opens, and the sound listener rides along with the orbiting camera.
#include "rider/death_view.h"

#include "state/game_state.h"
#include "state/numbers.h"

namespace {

// Resuming without a restart keeps the body circling for a long while.
constexpr float kPauseAgainAfter = 1000.0f;
constexpr float kOrbitStep = 0.02f;
constexpr float kOrbitDistance = 35.0f;
constexpr float kOrbitHeight = 25.0f;
constexpr float kSoundScale = 0.01f;

void ListenFromCamera() {
    auto& g = G();
    Vector p = g.camera.GetPosition();
    Matrix4 m = g.camera.GetMatrix();
    g.soundListener.SetPosition(p.x * kSoundScale, p.y * kSoundScale, p.z * kSoundScale);
    g.soundListener.SetOrientation(EngineGlobals::Vector(-m.At(3, 1), m.At(3, 2), -m.At(3, 3)),
                                   EngineGlobals::Vector(m.At(2, 1), m.At(2, 2), m.At(2, 3)));
    g.soundListener.SetVelocity(0, 0, 0);
}

}  // namespace

std::function<void()>& DeathViewPauseMenu() {
    static std::function<void()> open;
    return open;
}

void ShowDeathView() {
    auto& g = G();
    if (TimeOfDay() > g.deathTime + kPauseAfterDeath) {
        if (DeathViewPauseMenu()) DeathViewPauseMenu()();
        g.deathTime = TimeOfDay() + kPauseAgainAfter;
    }
    g.orbitAngle += kOrbitStep;
    g.camera.OrbitTarget(g.riderModel.GetTargetObject(), g.orbitAngle, kOrbitDistance, kOrbitHeight);
    ListenFromCamera();
}
