/*
 * Calls each notice's own drawing function once, in a fixed order.
 */
#include "screens/run_notices.h"

void DrawRunNotices() {
    DrawDamageFlash();
    DrawHealthAlarm();
    DrawDeathMessage();
    DrawRunStartHints();
    DrawCourseReturnOffer();
    DrawSongNotice();
}
