// The board's sliding loop, the grab tick and the listener at the chase
// camera.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"

namespace {

// Below this speed the board makes no sound.
constexpr float kSlideSpeed = 0.15f;
// The engine's silence: a volume at or below it is never sent.
constexpr float kSilence = -10000;
// Past this much air fade the board no longer sounds like carving.
constexpr float kCarveFadeLimit = 2000;

void PlaceListener() {
    auto& g = G();
    g.soundListener.SetPosition(g.cameraX * 0.01f, g.cameraY * 0.01f, g.cameraZ * 0.01f);
    float a = g.ang + g.lookYaw;
    g.soundListener.SetOrientation(EngineGlobals::Vector(-std::cos(a), 0, -std::sin(a)),
                                   EngineGlobals::Vector(0, g.mouseInvert * std::sin(g.lookPitch), 0));
    g.soundListener.SetVelocity(5 * g.speed * std::cos(g.ang), 0, 5 * g.speed * std::sin(g.ang));
}

void FollowSurface() {
    auto& g = G();
    int surface = g.onIce ? 1 : 0;
    if (surface != g.boardSurface) {
        g.sndBoard(g.boardSurface).Stop();
        g.boardSurface = static_cast<GameState::Integer>(surface);
        g.sndBoard(g.boardSurface).Play();
    }
}

// In the air the board loop fades by 100 a unit of TimeElapsed, down to 70 dB
// under full volume: one step a frame, so the board dies away over a jump
// instead of cutting out at take-off.
void FadeInTheAir() {
    auto& g = G();
    if (!g.airborne) {
        g.boardAirFade = 0;
        return;
    }
    if (g.effectsVolume - g.boardAirFade > -7000) g.boardAirFade += g.TimeElapsed * 100;
}

void SetVolumeAboveSilence(Sound2D& board, float volume) {
    if (volume > kSilence) board.SetVolume(CLng(volume));
}

// Carving is louder, lower and panned towards the turn; running straight is
// quieter and pitched by speed alone.
void ShapeBoardLoop() {
    auto& g = G();
    Sound2D& board = g.sndBoard(g.boardSurface);
    if (g.turnRate != 0 && g.boardAirFade < kCarveFadeLimit) {
        float carve = std::fabs(g.turnRate) * 750000 + g.effectsVolume + (g.effectsVolume - 2000);
        if (carve >= 0) {
            board.SetVolume(0);
        } else {
            SetVolumeAboveSilence(board, carve - g.boardAirFade);
        }
        board.SetFrequency(CLng(std::fabs(g.speed * 60000) - std::fabs(g.turnRate) * 100000));
        board.SetPan(CLng(g.turnRate * 500000));
    } else {
        SetVolumeAboveSilence(board, g.effectsVolume - 2000 - g.boardAirFade);
        board.SetPan(0);
        board.SetFrequency(CLng(std::fabs(g.speed * 60000)));
    }
}

// The score tick sounds while a grab is held past its first stage.
void TickGrab() {
    auto& g = G();
    bool firstStage = !g.currentAnim.empty() && g.currentAnim.back() == '1';
    if (g.grabbing && !firstStage) {
        g.sndAddPoint.Play();
    } else {
        g.sndAddPoint.Stop();
    }
}

}  // namespace

void UpdateRidingSounds() {
    auto& g = G();
    PlaceListener();
    FollowSurface();
    Sound2D& board = g.sndBoard(g.boardSurface);
    if (std::fabs(g.speed) < kSlideSpeed) {
        board.Stop();
    } else {
        board.Play();
    }
    FadeInTheAir();
    if (std::fabs(g.speed) > kSlideSpeed) ShapeBoardLoop();
    TickGrab();
}
