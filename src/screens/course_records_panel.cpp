/*
 * Draws the selected course's records for the difficulty now set. The replay hint comes first and
 * needs no course; then the course and difficulty together pick the records, and a table of labels
 * and kinds turns them into rows of label, value and date. Nothing is kept between draws, so a
 * change of course or difficulty shows at the next one.
 */
#include "screens/course_records_panel.h"

#include <cstdio>

#include "state/game_state.h"
#include "race/race.h"
#include "screens/menu_drawing.h"
#include "screens/menu_text.h"

namespace {

// Four rows below the heading stand at 413, 434, 455 and 476, inside the panel's bottom at 500.
constexpr float kPanelX = 590, kTopY = 392, kLineStep = 21, kValueX = 680, kDateX = 820;
// The panel's room.
constexpr float kLeft = 578, kTop = 384, kRight = 1000, kBottom = 500;

// Rounds to a whole number and pads with zeros to six digits: 1234.6 gives "001235". Longer
// numbers keep all their digits.
std::string Points(double v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06.0f", v);
    return buf;
}

}  // namespace

void DrawCourseRecordsPanel(const std::string& course) {
    // The way to the replays, under the panel whatever row is selected.
    DrawSlidingMenuWords("r: the replays kept", kPanelX, kBottom + 6, EngineGlobals::RGBA(0.75f, 0.85f, 0.95f, 1), 14);
    if (course.empty()) return;
    const std::string difficulty = DifficultyName(RaceDifficulty());
    const int32_t amber = EngineGlobals::RGBA(1, 0.76f, 0.23f, 1);
    const int32_t pale = EngineGlobals::RGBA(0.75f, 0.85f, 0.95f, 1);
    DrawPanelGround(kLeft, kTop, kRight, kBottom);
    DrawSlidingMenuWords("records - " + difficulty, kPanelX, kTopY, amber);
    // Null when this course has no records at this difficulty, even if it has some at another.
    const CourseRecords* records = Records().Find(course, difficulty);
    if (!records) {
        DrawSlidingMenuWords("no finished run yet", kPanelX, kTopY + kLineStep, pale);
        return;
    }
    struct Line {
        const char* label;
        RecordKind kind;
    };
    // The order here is the order on screen.
    const Line lines[] = {{"time", RecordKind::kTime},
                          {"total", RecordKind::kTotal},
                          {"tricks", RecordKind::kTricks},
                          {"kills", RecordKind::kKills}};
    float y = kTopY;
    for (const Line& line : lines) {
        y += kLineStep;
        const Record& r = records->Of(line.kind);
        DrawSlidingMenuWords(line.label, kPanelX, y);
        // Each kind can be unset by itself; its row then shows a dash and no date.
        if (!r.set) {
            DrawSlidingMenuWords("-", kValueX, y, pale);
            continue;
        }
        DrawSlidingMenuWords(line.kind == RecordKind::kTime ? ClockText(r.value) : Points(r.value), kValueX, y);
        DrawSlidingMenuWords(r.date, kDateX, y, pale);
    }
}
