// Being hurt is felt: a red flash at the edge of the screen, on the side a
// shot came from (all round for a crash), stronger and wider for a harder
// hit; and while little health is left the health bar's frame blinks red.
// Both go with the harm itself, whatever the blood option says.
#include <algorithm>
#include <cmath>

#include "audio/audio.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/run_notices.h"

namespace {

constexpr float kScreenWidth = 1024, kScreenHeight = 768;
constexpr float kFlashSeconds = 0.6f;
constexpr float kAlarmPeriod = 0.7f;  // the bar blinks on for half of it

int32_t Red(float alpha) { return EngineGlobals::RGBA(0.85f, 0.04f, 0.02f, alpha); }

struct Edges {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Where the harm came from, seen from the camera: a shot from the right
// lights the right edge, one from ahead the top, one from behind the bottom.
Edges EdgesOfHarm() {
    auto& g = G();
    constexpr float kAllRound = 0.6f;
    if (!g.harmDirected) return {kAllRound, kAllRound, kAllRound, kAllRound};
    Vector eye = g.camera.GetPosition(), look = g.camera.GetLookAt();
    float fx = look.x - eye.x, fz = look.z - eye.z;
    float dx = g.harmFromX - eye.x, dz = g.harmFromZ - eye.z;
    float f = std::hypot(fx, fz), d = std::hypot(dx, dz);
    if (f < 1e-3f || d < 1e-3f) return {kAllRound, kAllRound, kAllRound, kAllRound};
    fx /= f, fz /= f, dx /= d, dz /= d;
    // The world is left-handed with y up: turning from the view toward +x of
    // a view along +z is turning right.
    float side = dx * fz - dz * fx;
    float ahead = dx * fx + dz * fz;
    Edges e;
    e.right = std::max(0.0f, side);
    e.left = std::max(0.0f, -side);
    e.top = 0.7f * std::max(0.0f, ahead);
    e.bottom = 0.7f * std::max(0.0f, -ahead);
    // The edge nearest the shot flashes in full.
    float most = std::max({e.left, e.right, e.top, e.bottom});
    e.left /= most, e.right /= most, e.top /= most, e.bottom /= most;
    return e;
}

}  // namespace

float DamageFlashStrength() {
    auto& g = G();
    float since = TimeOfDay() - g.harmTime;
    if (g.harmAmount <= 0 || since < 0 || since >= kFlashSeconds) return 0;
    // A pistol bullet (0.2 of the health) flashes at 0.8, a tree (0.1) at 0.4.
    return std::min(1.0f, g.harmAmount * 4) * (1 - since / kFlashSeconds);
}

void DrawDamageFlash() {
    auto& g = G();
    if (g.gamePaused || g.inMenu) return;
    float strength = DamageFlashStrength();
    if (strength <= 0) return;
    Edges e = EdgesOfHarm();
    float reach = 60 + 400 * std::min(g.harmAmount, 0.5f);
    int32_t clear = Red(0);
    auto edge = [&](float weight, float x1, float y1, float x2, float y2, bool alongX, bool fromStart) {
        if (weight <= 0.01f) return;
        int32_t red = Red(strength * weight);
        // Corners: top-left, top-right, bottom-left, bottom-right.
        int32_t a = fromStart ? red : clear, b = fromStart ? clear : red;
        if (alongX) {
            g.screen2D.DrawTexture(0, x1, y1, x2, y2, a, b, a, b);
        } else {
            g.screen2D.DrawTexture(0, x1, y1, x2, y2, a, a, b, b);
        }
    };
    // At the picture's own edges, however wide it is.
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    edge(e.left, 0, 0, reach, kScreenHeight, true, true);
    g.screen2D.SetAnchor(ScreenAnchor::kRight);
    edge(e.right, kScreenWidth - reach, 0, kScreenWidth, kScreenHeight, true, false);
    g.screen2D.SetAnchor(ScreenAnchor::kStretch);
    edge(e.top, 0, 0, kScreenWidth, reach, false, true);
    edge(e.bottom, 0, kScreenHeight - reach, kScreenWidth, kScreenHeight, false, false);
    g.screen2D.SetAnchor(ScreenAnchor::kCentre);
}

void DrawHealthAlarm() {
    auto& g = G();
    if (!HealthIsLow() || g.gamePaused || g.inMenu) return;
    bool on = std::fmod(TimeOfDay(), kAlarmPeriod) < kAlarmPeriod / 2;
    if (!on) return;
    float s = g.hudSlide;
    g.screen2D.SetAnchor(ScreenAnchor::kRight);  // over the health bar
    g.screen2D.DrawTexture(EngineGlobals::GetTexture("HUDhealthalarm"), 768, s, 1024, s + 64, -1, -2, -2, -2);
    g.screen2D.SetAnchor(ScreenAnchor::kCentre);
}
