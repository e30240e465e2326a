// A rider pinned against an object is offered the way back, at the foot of
// the screen where a run's first hints stand, blinking gently in amber.
#include <cmath>

#include "state/game_state.h"
#include "state/numbers.h"
#include "rider/rider.h"
#include "screens/run_notices.h"

std::string CourseReturnOfferText() { return "stuck? {backsp} back to the course"; }

void DrawCourseReturnOffer() {
    auto& g = G();
    if (g.gamePaused || g.inMenu || !CourseReturnOffered()) return;
    static const HelpLine line = HelpLineOf(CourseReturnOfferText());
    float alpha = 0.75f + 0.25f * std::sin(TimeOfDay() * 6.0f);
    DrawRunFootLine(line, alpha, EngineGlobals::RGBA(0.25f, 0.08f, 0.02f, 0.7f));
}
