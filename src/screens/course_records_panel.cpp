#include "screens/course_records_panel.h"

#include <cstdio>

#include "frame/game_state.h"
#include "race/records.h"
#include "race/results.h"
#include "screens/menu_drawing.h"
#include "screens/menu_text.h"

namespace {

constexpr float kPanelX = 590, kTopY = 392, kLineStep = 21, kValueX = 680, kDateX = 820;
// The panel's ground: dark and see-through like the menus' own, with a rim.
constexpr float kLeft = 578, kTop = 384, kRight = 1000, kBottom = 500;

void DrawPanelGround() {
    auto& g = G();
    const int32_t ground = EngineGlobals::RGBA(0.04f, 0.1f, 0.2f, 0.72f);
    const int32_t rim = EngineGlobals::RGBA(0.36f, 0.78f, 1, 0.8f);
    float left = SlideX(kLeft), right = SlideX(kRight);
    g.screen2D.DrawTexture(0, left, kTop, right, kBottom, ground, ground, ground, ground);
    g.screen2D.DrawLine(left, kTop, right, kTop, rim);
    g.screen2D.DrawLine(right, kTop, right, kBottom, rim);
    g.screen2D.DrawLine(right, kBottom, left, kBottom, rim);
    g.screen2D.DrawLine(left, kBottom, left, kTop, rim);
}

std::string Points(double v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06.0f", v);
    return buf;
}

}  // namespace

void DrawCourseRecordsPanel(const std::string& course) {
    if (course.empty()) return;
    const std::string difficulty = DifficultyName(RaceDifficulty());
    const int32_t amber = EngineGlobals::RGBA(1, 0.76f, 0.23f, 1);
    const int32_t pale = EngineGlobals::RGBA(0.75f, 0.85f, 0.95f, 1);
    DrawPanelGround();
    DrawSlidingMenuWords("records - " + difficulty, kPanelX, kTopY, amber);
    const CourseRecords* records = Records().Find(course, difficulty);
    if (!records) {
        DrawSlidingMenuWords("no finished run yet", kPanelX, kTopY + kLineStep, pale);
        return;
    }
    struct Line {
        const char* label;
        RecordKind kind;
    };
    const Line lines[] = {{"time", RecordKind::kTime},
                          {"total", RecordKind::kTotal},
                          {"tricks", RecordKind::kTricks},
                          {"kills", RecordKind::kKills}};
    float y = kTopY;
    for (const Line& line : lines) {
        y += kLineStep;
        const Record& r = records->Of(line.kind);
        DrawSlidingMenuWords(line.label, kPanelX, y);
        if (!r.set) {
            DrawSlidingMenuWords("-", kValueX, y, pale);
            continue;
        }
        DrawSlidingMenuWords(line.kind == RecordKind::kTime ? ClockText(r.value) : Points(r.value), kValueX, y);
        DrawSlidingMenuWords(r.date, kDateX, y, pale);
    }
}
