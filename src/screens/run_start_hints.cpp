// The first seconds of a run: the keys that start a newcomer riding, as
// bound now, along the foot of the screen, then fading away. The foot is
// the place of the run's own lines (the way back offered to a stuck rider).
#include <algorithm>

#include "state/game_state.h"
#include "rider/rider.h"
#include "screens/how_to_play.h"
#include "screens/menu_hints.h"
#include "screens/run_notices.h"

namespace {
constexpr float kShownFor = 8, kFadeFor = 1.5f;  // seconds of the run clock
constexpr float kTextRight = 1008, kTextTop = 743, kPad = 10;
}  // namespace

std::string RunStartHintText() {
    return "{jump} jump \u00b7 {left} {right} steer \u00b7 click fire \u00b7 {tab} help \u00b7 {esc} pause";
}

void DrawRunStartHints() {
    auto& g = G();
    if (g.gamePaused || g.inMenu || g.currentAnim == "Dead" || g.clockMinutes > 0) return;
    if (CourseReturnOffered()) return;  // the offer stands there instead
    float left = kShownFor - g.clockSeconds;
    if (left <= 0) return;
    float alpha = std::min(1.0f, left / kFadeFor);
    // Made again only when a key of it was bound anew: a run draws it every
    // frame without allocating.
    static HelpLine line;
    static GameState::Integer keys[3] = {-1, -1, -1};
    if (keys[0] != g.keyJump || keys[1] != g.keyLeft || keys[2] != g.keyRight) {
        keys[0] = g.keyJump, keys[1] = g.keyLeft, keys[2] = g.keyRight;
        line = HelpLineOf(RunStartHintText());
    }
    DrawRunFootLine(line, alpha, EngineGlobals::RGBA(0.03f, 0.08f, 0.16f, 0.6f * alpha));
}

void DrawRunFootLine(const HelpLine& line, float alpha, int32_t shade) {
    auto& g = G();
    float x = std::max(kHintLeft + kPad, kTextRight - HelpLineWidth(line));
    g.screen2D.DrawTexture(0, x - kPad, kHintTop, 1024 - 6, kHintBottom - 2, shade, -2, -2, -2);
    DrawHelpLine(line, x, kTextTop, alpha);
}
