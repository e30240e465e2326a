// The developer's overlay of rider values, switched with F1. The switch is
// read in every call, so holding F1 makes it flicker.
#include <cmath>
#include <cstdio>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/hud_parts.h"
#include "screens/menu_keys.h"

namespace {

// Decimal with a point, no leading spaces, no trailing zeros.
std::string Decimal(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", value);
    std::string s = text;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

// Rounded to two decimals, halves to even.
std::string TwoDecimals(float value) { return Decimal(std::nearbyint(static_cast<double>(value) * 100) / 100); }

int32_t SlopeColour(float slope) {
    if (slope > 0) return EngineGlobals::RGBA(1, 0, 0, 0.8f);
    if (slope < 0) return EngineGlobals::RGBA(0, 0.4f, 0, 0.8f);
    return EngineGlobals::RGBA(0, 0, 0, 0.8f);
}

}  // namespace

void DrawDebugOverlay() {
    auto& g = G();
    if (g.inputDevice.IsKeyDown(kKeyF1)) g.debugOverlay = !g.debugOverlay;
    if (!g.debugOverlay) return;
    int32_t red = EngineGlobals::RGBA(1, 0, 0, 0.8f);
    double trianglesPerSecond =
        static_cast<double>(g.scene.GetTriangleCount()) * static_cast<double>(g.engine.GetFrameRate());
    struct Line {
        float y;
        std::string text;
        int32_t colour;
    } lines[] = {
        {40, "Slope = " + Decimal(Int(g.Slope)) + "\xC2\xB0", SlopeColour(g.Slope)},
        {55, "TimeElapsed = " + TwoDecimals(g.TimeElapsed), red},
        {70, "Triangles Per Second = " + Decimal(std::nearbyint(trianglesPerSecond)), red},
        {85, std::string("airborne = ") + (g.airborne ? "True" : "False"), red},
        {100, "currentAnim = " + g.currentAnim, red},
        {115, "ang = " + TwoDecimals(g.ang), red},
        {130, "turnchar = " + TwoDecimals(g.turnchar), red},
        {145, "enemyAnim 1 = " + g.enemyAnim(1), red},
        {160, "enemyAnim 2 = " + g.enemyAnim(2), red},
    };
    for (const Line& line : lines) g.text2D.DrawText(line.text, 3, line.y, line.colour, "basic");
}
