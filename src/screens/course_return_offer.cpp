// A rider pinned against an object is offered the way back, at the foot of
// the screen where a run's first hints stand, blinking gently in amber.
#include <algorithm>
#include <cmath>

#include "frame/game_state.h"
#include "frame/numbers.h"
#include "rider/course_return_request.h"
#include "screens/how_to_play.h"
#include "screens/menu_hints.h"
#include "screens/run_notices.h"

namespace {
constexpr float kTextRight = 1008, kTextTop = 743, kPad = 10;
}  // namespace

std::string CourseReturnOfferText() { return "stuck? {backsp} back to the course"; }

void DrawCourseReturnOffer() {
    auto& g = G();
    if (g.gamePaused || g.inMenu || !CourseReturnOffered()) return;
    static const HelpLine line = HelpLineOf(CourseReturnOfferText());
    float alpha = 0.75f + 0.25f * std::sin(TimeOfDay() * 6.0f);
    float x = std::max(kHintLeft + kPad, kTextRight - HelpLineWidth(line));
    int32_t shade = EngineGlobals::RGBA(0.25f, 0.08f, 0.02f, 0.7f);
    g.screen2D.DrawTexture(0, x - kPad, kHintTop, 1024 - 6, kHintBottom - 2, shade, -2, -2, -2);
    DrawHelpLine(line, x, kTextTop, alpha);
}
