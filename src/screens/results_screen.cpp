/*
 * Shows a finished run's figures beside the course's records, and turns the player's choice into
 * what happens next. RunResults gathers the figures and keeps the replay, then ShowResults holds
 * the scene, runs the menu and acts on g.menuChoice. The outcome is left in the shared game state:
 * levelFile names the course to load and menuChoice tells a fresh run (0) from leaving
 * (kPauseQuit). DrawResultsScreen only presents figures that are already there.
 */
#include "screens/results_screen.h"

#include <array>
#include <string>

#include "state/game_state.h"
#include "race/race.h"
#include "screens/menu_drawing.h"
#include "screens/menu_text.h"
#include "screens/option_screens.h"
#include "screens/run_freeze.h"
#include "screens/screens.h"
#include "world/world.h"

namespace {

constexpr float kLabelX = 50, kValueX = 220, kBestX = 340, kNewX = 520;
constexpr float kFirstRowY = 235, kRowStep = 24;
constexpr float kItemTextX = 50;
constexpr float kResultsHudHidden = -64;

// Must stay in step with the four labels in DrawResultsScreen.
constexpr std::array<MenuItem, 4> kResultsItems{{{38, 455, true}, {38, 480, true}, {38, 505, true}, {38, 530, true}}};

int32_t Amber() { return EngineGlobals::RGBA(1, 0.76f, 0.23f, 1); }
int32_t Pale() { return EngineGlobals::RGBA(0.75f, 0.85f, 0.95f, 1); }

// Pads to six digits, so 450 shows as 000450. A larger number is printed in full, and 24 bytes
// hold even the longest 64-bit value.
std::string Points(long points) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%06ld", points);
    return buf;
}

// Rows count from 0: row 3 stands at 235 + 3 * 24 = 307. An empty best draws nothing, which suits
// the rows that have no record.
void Row(int row, const std::string& label, const std::string& value, const std::string& best = "",
         bool newRecord = false) {
    float y = kFirstRowY + kRowStep * static_cast<float>(row);
    DrawSlidingMenuWords(label, kLabelX, y);
    DrawSlidingMenuWords(value, kValueX, y);
    if (!best.empty()) DrawSlidingMenuWords("best " + best, kBestX, y, Pale());
    if (newRecord) DrawSlidingMenuWords("new record", kNewX, y, Amber());
}

// Empty when the course has no records at all or none of this kind, and Row then leaves the column
// blank. The null check must come first.
std::string BestText(const CourseRecords* records, RecordKind kind) {
    if (!records || !records->Of(kind).set) return "";
    double v = records->Of(kind).value;
    return kind == RecordKind::kTime ? ClockText(v) : Points(static_cast<long>(v));
}

}  // namespace

void DrawResultsScreen() {
    auto& g = G();
    const std::string difficulty = DifficultyName(RaceDifficulty());
    // Looked up by course and difficulty together, so the bests shown belong to this grade only.
    // May be null, which BestText allows for.
    const CourseRecords* best = Records().Find(g.levelFile, difficulty);
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawSlidingMenuWords("finish", kLabelX, 160, Amber(), 24);
    const std::string course = g.courseName.empty() ? CourseName(g.levelFile) : g.courseName;
    DrawSlidingMenuWords(ListText(course) + " - " + difficulty, kLabelX, 195);
    if (!g.courseSeed.empty()) {
        // The seed as typed, to pass on: the same seed and grade make the same course.
        constexpr size_t kMostShown = 60;
        // The dots count towards the limit: a seed of 70 characters shows its first 57 and "...",
        // 60 in all.
        std::string seed = g.courseSeed.size() > kMostShown ? g.courseSeed.substr(0, kMostShown - 3) + "..." : g.courseSeed;
        DrawSlidingMenuWords("seed", kLabelX, 215, Pale(), 12);
        g.text2D.BeginText();
        g.text2D.DrawText(seed, SlideX(kLabelX + 44), 213, EngineGlobals::RGBA(1, 1, 1, 1), kExactTextFont);
        g.text2D.EndText();
    }

    Row(0, "time", ClockText(g.finishTime), BestText(best, RecordKind::kTime), g.newRecordTime);
    Row(1, "trick points", Points(g.resultTricks), BestText(best, RecordKind::kTricks), g.newRecordTricks);
    Row(2, "kill points", Points(g.resultKills), BestText(best, RecordKind::kKills), g.newRecordKills);
    Row(3, "health left", std::to_string(g.resultHealthPercent) + "%");
    Row(4, "enemies left", std::to_string(g.resultEnemiesLeft) + " of " + std::to_string(g.enemyCount));
    Row(5, "time bonus", Points(g.resultTimeBonus));
    Row(6, "health bonus", Points(g.resultHealthBonus));
    Row(7, "total", Points(g.resultTotal), BestText(best, RecordKind::kTotal), g.newRecordTotal);

    const std::string next = NextCourse(g.levelFile);
    const std::string items[] = {"retry", next.empty() ? "next course" : "next course: " + ListText(CourseName(next)),
                                 "replay", "main menu"};
    // Menu items count from 1 and the labels from 0, hence k - 1.
    for (int k = 1; k <= 4; ++k) {
        float y = static_cast<float>(g.menuItemY(k));
        DrawBullet(30, y - 8, 46, y + 8);
        DrawSlidingMenuWords(items[k - 1], kItemTextX, y - 8);
    }
    g.screen2D.EndDrawing();
}

// ShowResults has to come last: whatever the player chooses there ends in ResetRun, and the
// figures and the replay are taken from the run before that.
void RunResults() {
    TakeResults();
    KeepFinishedRun(G().newRecordTime);
    ShowResults();
}

void ShowResults() {
    auto& g = G();
    g.sndMenuSelect.Play();
    // Paired with ThawScene after the menu. The sounds are not part of that pair: only the
    // branches that start a new run on this course resume them.
    FreezeScene();
    SilenceRun();
    g.hudSlide = kResultsHudHidden;
    g.menuCursorX = 0;
    g.menuCursorY = 0;
    SetMenuItems(kResultsItems);
    g.menuScreen = "Results";
    RunMenu();
    g.hudSlide = 0;
    g.menuSlide = 0;
    ThawScene();
    switch (g.menuChoice) {
        case kResultsNextCourse: {
            // Worked out before levelFile is overwritten, since the next course is found from the
            // current one. With none left, the menu level is loaded instead.
            std::string next = NextCourse(g.levelFile);
            ResetRun();
            // The run ends here; the next course is loaded and started as the
            // level select starts one.
            g.levelFile = next.empty() ? kMenuLevelFile : next;
            g.menuChoice = kPauseQuit;
            break;
        }
        case kResultsMainMenu:
            ResetRun();
            g.levelFile = kMenuLevelFile;
            g.menuChoice = kPauseQuit;
            break;
        case kResultsReplay:
            // When the run cannot be watched, control falls through and the choice acts as a
            // retry.
            if (WatchLastRun()) {
                // The run that starts next plays the one just finished.
                ResumeSounds();
                ResetRun();
                g.menuChoice = 0;
                break;
            }
            [[fallthrough]];
        // Retry, and any other choice not named above, starts the same course again.
        default:
            ResumeSounds();
            ResetRun();
            g.menuChoice = 0;
            break;
    }
}
