// The heads-up display: the bars with the run clock, points, packages and
// health, the course map, the weapon and its rounds, the announcements and
// the debug overlay. It also runs the clock and counts the shown points up.
//
// On a wide picture the top bar spans the whole width; the clock, the points
// and the weapon keep to the left edge, the health and the course map to the
// right, the packages and the crosshair to the middle.
#include <algorithm>
#include <cmath>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/screens.h"
#include "screens/hud_parts.h"
#include "screens/run_notices.h"
#include "screens/screen_numbers.h"

namespace {

constexpr int32_t kUntinted = -1;
constexpr int32_t kSameColour = -2;

void DrawCrosshair() {
    auto& g = G();
    if (g.health <= 0 || g.gamePaused || g.inMenu) return;
    float x = static_cast<float>(g.screenCenterX), y = static_cast<float>(g.screenCenterY);
    DrawHudPicture("crosshair", x - 8, y - 8, x + 8, y + 8);
}

// How much wider than 1024 the picture is.
float WideExtra() { return static_cast<float>(G().engine.GetPictureWidth() - 1024); }

void DrawBars(float s) {
    auto& g = G();
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    DrawHudPicture("HUDtopback", 0, s, 512, s + 64);
    // The halves meet in the bar's plain middle; a wider picture draws that
    // middle out between them.
    if (WideExtra() > 0) DrawHudPicture("HUDtopback", 512, s, 512 + WideExtra(), s + 64, 1 - 1.0f / 512, 0, 1, 1);
    DrawHudPicture("HUDbottomback", 0, 704 - s, 256, 768 - s);
    DrawHudPicture("HUDtime", 70, s + 7, 134, s + 23);
    DrawHudPicture("HUDtricks", 280, s + 7, 344, s + 23);
    DrawHudPicture("HUDkills", 295, s + 27, 359, s + 43);
    g.screen2D.SetAnchor(ScreenAnchor::kRight);
    DrawHudPicture("HUDtopback", 512, s, 1024, s + 64, 1, 0, 0, 1);  // mirrored
    DrawHudPicture("HUDhealth", 730, s + 7, 794, s + 23);
    g.screen2D.SetAnchor(ScreenAnchor::kCentre);
    DrawHudPicture("HUDpackages", 510, s + 7, 638, s + 23);
}

// Characters `first` to `last` (from 1) of the text, 16 wide, the i-th at
// x = step * i + offset.
void DrawCharacters(const std::string& text, int first, int last, int step, float offset, float y1, float y2,
                    int textFrom = 1) {
    for (int i = first; i <= last; ++i) {
        size_t at = static_cast<size_t>(i - first + textFrom - 1);
        if (at >= text.size()) return;
        float x = static_cast<float>(step * i) + offset;
        DrawHudCharacter(std::string_view(text).substr(at, 1), x, y1, x + 16, y2);
    }
}

// Only the living rider's unpaused time counts, and none past the finish line.
void RunClock() {
    auto& g = G();
    float now = TimeOfDay();
    if (g.health > 0 && !g.gamePaused && !g.raceFinished) g.clockSeconds += now - g.clockLastTime;
    g.clockLastTime = now;
    if (g.clockSeconds >= 60) {
        g.clockSeconds = 0;
        g.clockMinutes += 1;
    }
}

// Minutes, seconds and hundredths, each colon overlapped by the next digit.
void DrawClock(float s) {
    auto& g = G();
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    g.hudText = FormatNumber(g.clockMinutes, "00:");
    DrawCharacters(g.hudText, 1, 3, 16, 105, s + 7, s + 23);
    std::string seconds = FormatNumber(Int(g.clockSeconds), "00") + ":";
    DrawCharacters(seconds, 4, 6, 16, 95, s + 7, s + 23);
    g.hudText = FormatNumber(g.clockSeconds, "00.00");
    DrawCharacters(g.hudText, 7, 8, 16, 85, s + 7, s + 23, 4);
}

// The shown points count toward the real ones by 4 per 30th of a second and
// settle on them. The next value is held to the real one before it is
// rounded, so a counter catching up with a score at the top of its range
// never passes it, not even for a moment.
void CountToward(int16_t& shown, int16_t real) {
    float step = 4 * G().TimeElapsed;
    if (shown > real) shown = CInt(std::max<float>(shown - step, real));
    if (shown < real) shown = CInt(std::min<float>(shown + step, real));
}

// Shown ten times their stored value.
void DrawPoints(int16_t& shown, int16_t real, float y1, float y2) {
    auto& g = G();
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    CountToward(shown, real);
    g.hudText = FormatNumber(shown, "00000") + "0";
    DrawCharacters(g.hudText, 1, 6, 16, 335, y1, y2);
}

void DrawPackages(float s) {
    G().screen2D.SetAnchor(ScreenAnchor::kCentre);
    DrawHudPicture("HUD0", 625, s + 7, 641, s + 23);
    DrawHudPicture("HUDslash", 641, s + 7, 657, s + 23);
    DrawHudPicture("HUD0", 662, s + 7, 678, s + 23);
}

// The bar loses its left part as health goes: the picture is cut, not squeezed.
void DrawHealthBar(float s) {
    auto& g = G();
    if (g.healthShown > g.health) g.healthShown -= 0.005f * g.TimeElapsed;
    if (g.healthShown < g.health) g.healthShown += 0.005f * g.TimeElapsed;
    g.screen2D.SetAnchor(ScreenAnchor::kRight);
    DrawHudPicture("HUDhealthbarback", 768, s, 1024, s + 64);
    float lost = 1 - g.healthShown;
    DrawHudPicture("HUDhealthbar", 768 + lost * 256, s, 1024, s + 64, lost, 0, 1, 1);
}

float MapX(float x, float s) { return x * 0.0072f + 980 - s; }
float MapY(float z) { return z * 0.007f + 460; }

void DrawCourseMap(float s) {
    auto& g = G();
    if (g.inMenu) return;
    g.screen2D.SetAnchor(ScreenAnchor::kRight);
    DrawHudPicture("scrmap", 980 - s, 460, 1012 - s, 716);
    int32_t green = EngineGlobals::RGBA(0, 1, 0, 1);
    float riderX = MapX(g.riderX, s), riderY = MapY(g.riderZ);
    g.screen2D.DrawCircle(riderX, riderY, 2, 12, green);
    // Where the camera looks.
    g.screen2D.DrawLine(MapX(g.viewNearX, s), MapY(g.viewNearZ), riderX, riderY, green, kSameColour);
}

void DrawWeapon(float s) {
    auto& g = G();
    int weapon = g.currentWeapon;
    int clip = g.weaponClip(weapon);
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    DrawHudPicture("HUDgun" + std::to_string(weapon), 3, 742 - s, 67, 774 - s);
    g.hudText = FormatNumber(clip, "00");
    DrawCharacters(g.hudText, 1, 2, 16, 33, 747 - s, 763 - s);
    DrawHudPicture("HUDslash", 80, 747 - s, 96, 763 - s);
    g.hudText = FormatNumber(g.weaponReserve(weapon), "000");
    DrawCharacters(g.hudText, 1, 3, 16, 83, 747 - s, 763 - s);
    int32_t top = EngineGlobals::RGBA(0.5f, 0.5f, 0.5f, 1), bottom = EngineGlobals::RGBA(0.8f, 0.8f, 0.8f, 1);
    for (int i = 1; i <= clip; ++i) {
        float x = static_cast<float>(5 * i + 149);
        g.screen2D.DrawLine(x, 757 - s, x, 762 - s, top, bottom);
    }
    // The cartridge just fired, taller and orange.
    if (TimeOfDay() < g.playerShotTime + 0.04f) {
        float x = static_cast<float>(5 * (clip + 1) + 149);
        int32_t orange = EngineGlobals::RGBA(1, 0.5f, 0, 1);
        g.screen2D.DrawLine(x, 754 - s, x, 762 - s, orange, orange);
    }
}

void DrawCredits() {
    auto& g = G();
    g.screen2D.SetAnchor(ScreenAnchor::kLeft);
    if (g.levelFile.empty() || g.screenshotRequested) DrawHudPicture("credits", 10, 700, 266, 764);
}

}  // namespace

void DrawHudPicture(std::string_view texture, float x1, float y1, float x2, float y2, float u1, float v1,
                    float u2, float v2) {
    G().screen2D.DrawTexture(EngineGlobals::GetTexture(texture), x1, y1, x2, y2, kUntinted, kSameColour,
                             kSameColour, kSameColour, u1, v1, u2, v2);
}

void DrawHud() {
    auto& g = G();
    float s = g.hudSlide;
    g.atmosphere.EnableFog(false);
    g.screen2D.BeginDrawing();
    DrawCrosshair();
    DrawBars(s);
    RunClock();
    DrawClock(s);
    DrawPoints(g.trickScoreShown, g.trickScore, s + 7, s + 23);
    DrawPoints(g.killScoreShown, g.killScore, s + 27, s + 43);
    DrawPackages(s);
    DrawHealthBar(s);
    DrawCourseMap(s);
    DrawWeapon(s);
    LayOutTrickWords();
    g.screen2D.SetAnchor(ScreenAnchor::kCentre);
    DrawAnnouncements();
    DrawCredits();
    DrawRunNotices();
    g.screen2D.EndDrawing();
    g.text2D.BeginText();
    g.text2D.SetAnchor(ScreenAnchor::kLeft);
    DrawDebugOverlay();
    g.text2D.EndText();
    if (g.skyType == 0) g.atmosphere.EnableFog(true);  // a fog level
}
