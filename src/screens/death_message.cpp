// Over a dead rider: "wiped out", what did it, and what to do next. The
// pause menu opens by itself when the death view has run its time; the
// message counts down to it.
#include <cmath>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "world/world.h"
#include "screens/menu_text.h"
#include "screens/run_notices.h"

namespace {

constexpr float kScreenWidth = 1024;
constexpr float kFadeIn = 0.6f;  // seconds for the message to come up
constexpr float kWordTop = 250, kWordHeight = 64, kWordWidth = 512;
constexpr float kCauseTop = 330, kNextTop = 362;

int32_t Faded(float r, float g, float b, float alpha) { return EngineGlobals::RGBA(r, g, b, alpha); }

void DrawCentred(const std::string& text, float y, int32_t color) {
    DrawMenuWords(text, std::round((kScreenWidth - MenuWordsWidth(text)) / 2), y, color);
}

// A dark band behind the words, soft at its top and bottom edges, so they
// read over bright snow.
void DrawBand(float top, float bottom, float alpha) {
    auto& g = G();
    constexpr float kSoftEdge = 24;
    int32_t clear = Faded(0.02f, 0.06f, 0.14f, 0), dark = Faded(0.02f, 0.06f, 0.14f, 0.6f * alpha);
    g.screen2D.SetAnchor(ScreenAnchor::kStretch);  // across the whole picture
    g.screen2D.DrawTexture(0, 0, top, kScreenWidth, top + kSoftEdge, clear, clear, dark, dark);
    g.screen2D.DrawTexture(0, 0, top + kSoftEdge, kScreenWidth, bottom - kSoftEdge, dark, dark, dark, dark);
    g.screen2D.DrawTexture(0, 0, bottom - kSoftEdge, kScreenWidth, bottom, dark, dark, clear, clear);
    g.screen2D.SetAnchor(ScreenAnchor::kCentre);
}

}  // namespace

std::string DeathCauseText(int cause) {
    switch (static_cast<HarmCause>(cause)) {
        case HarmCause::kShot: return "shot by a guard";
        case HarmCause::kLanding: return "a bad landing: land flat, facing the way you ride";
        case HarmCause::kTree: return "crashed into a tree";
        case HarmCause::kFloodlight: return "crashed into a floodlight";
        case HarmCause::kDangerSign: return "crashed into a danger sign";
        case HarmCause::kSnowMachine: return "crashed into a snow machine";
        case HarmCause::kFence: return "crashed into a fence";
        case HarmCause::kBanner: return "crashed into a banner pole";
        case HarmCause::kGuard: return "ran into a guard";
        case HarmCause::kNone: break;
    }
    return "out of health";
}

std::string DeathNextStepText() {
    float left = G().deathTime + kPauseAfterDeath - TimeOfDay();
    // Once the menu has opened and the player resumed, it waits for Escape.
    if (left <= 0 || left > kPauseAfterDeath) return "esc: the pause menu, to restart or quit";
    return "esc: restart or quit  \u00b7  the pause menu opens in " + std::to_string(static_cast<int>(std::ceil(left)));
}

void DrawDeathMessage() {
    auto& g = G();
    if (g.currentAnim != "Dead" || g.gamePaused || g.inMenu) return;
    float since = TimeOfDay() - g.deathTime;
    float alpha = since >= kFadeIn || since < 0 ? 1.0f : since / kFadeIn;
    DrawBand(kWordTop - 20, kNextTop + 34, alpha);
    int32_t white = Faded(1, 1, 1, alpha);
    float left = (kScreenWidth - kWordWidth) / 2;
    g.screen2D.DrawTexture(EngineGlobals::GetTexture("WipedOut"), left, kWordTop, left + kWordWidth,
                           kWordTop + kWordHeight, white, -2, -2, -2);
    DrawCentred(DeathCauseText(g.deathCause), kCauseTop, white);
    DrawCentred(DeathNextStepText(), kNextTop, Faded(0.85f, 0.93f, 1, alpha));
}
