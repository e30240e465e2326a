/*
 * Runs the list of kept replays as a loop of its own, drawing frames and taking keys until a
 * replay is accepted or the list is closed. The open flag, the replays and the last problem sit in
 * one static ListState, which the loop fills and the drawing reads. Selection and scroll position
 * are borrowed from the shared game state, so RunReplaysList saves them first and puts them back
 * unless a replay was chosen.
 */
#include "screens/replays_list.h"

#include <algorithm>
#include <string>
#include <vector>

#include "state/game_state.h"
#include "race/race.h"
#include "screens/how_to_play.h"
#include "screens/key_labels.h"
#include "screens/list_keys.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_mouse.h"
#include "screens/menu_text.h"

namespace {

// One below the first replay, so that every other row number is directly an index into the
// replays.
constexpr int kBackRow = -1;
// The level list's look, in the same panel.
constexpr ListLook kReplaysLook{"HUDhexagon", "HUDhexagon2", 70, 91, 250, {494, 408, 480, 344}, {494, 260, 480, 324},
                                kBackRow};
constexpr size_t kProblemLine = 56;  // characters of the menu font at 12 pixels
// Where the rows are, for the pointer, as in the level list: the row's text
// and the day beside it.
constexpr float kRowsTop = 250, kRowsLeft = 68, kRowsRight = 475;

struct ListState {
    bool open = false;
    std::vector<KeptReplay> replays;
    std::string problem;  // why the replay last chosen cannot be played
};

ListState& State() {
    static ListState state;
    return state;
}

// Handed to DrawListRows, which may ask for a row past the end; that gives empty text instead of a
// bad index.
std::string RowText(int row) {
    if (row == kBackRow) return "** back to the courses";
    const std::vector<KeptReplay>& replays = State().replays;
    if (row < 0 || row >= static_cast<int>(replays.size())) return "";
    return ReplayRowText(replays[static_cast<size_t>(row)]);
}

void PlayMenuMove() {
    auto& g = G();
    // Rewound first, so a quick second move starts the sound afresh.
    g.sndMenuMove.SetPlayPosition(0);
    g.sndMenuMove.Play();
}

}  // namespace

std::string ReplayRowText(const KeptReplay& r) {
    std::string course = CourseName(r.head.level);
    // A course name of 20 characters becomes its first 15 and a dash, 16 in all. The "best " is
    // added afterwards and does not count towards that.
    if (course.size() > 16) course = course.substr(0, 15) + "-";
    std::string text = r.best ? "best " + course : course;
    return text + (r.head.finished ? "  " + ClockText(r.head.time) : "  quit");
}

std::string ReplayDateText(const KeptReplay& r) {
    // "2026-12-19 14:03:22" shows as "12-19 14:03".
    return r.head.date.size() >= 16 ? r.head.date.substr(5, 11) : "";
}

bool ReplaysListOpen() { return State().open; }

void DrawReplaysList() {
    auto& g = G();
    const int count = static_cast<int>(State().replays.size());
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawScreenPicture("HUDselectlevel", 50, 220, 306, 236);
    DrawSlidingMenuWords("- replays", 175, 220, EngineGlobals::RGBA(1, 0.76f, 0.23f, 1));
    DrawScreenPicture("HUDexplorer", 53, 245, 565, 501);
    DrawBullet(30, 227, 46, 243);
    DrawListRows(kReplaysLook, count, g.listTop + 8, RowText);
    // Starts at 0 because listTop can be the back row, -1, which has no date. In that case replay
    // 0 gets y = 250 + 19 = 269, one row below the top.
    for (int r = std::max(0, static_cast<int>(g.listTop)); r <= g.listTop + 8 && r < count; ++r) {
        float y = 250.0f + 19.0f * static_cast<float>(r - g.listTop);
        DrawSlidingMenuWords(ReplayDateText(State().replays[static_cast<size_t>(r)]), 372, y + 2,
                             EngineGlobals::RGBA(0.75f, 0.85f, 0.95f, 1), 12);
    }
    if (count == 0) DrawSlidingMenuWords("no replays kept yet: finish a run", 91, 270 + 19, EngineGlobals::RGBA(0.75f, 0.85f, 0.95f, 1));
    if (!State().problem.empty()) {
        // Under the list, in lines short enough for the backdrop's panel.
        std::string text = "cannot be played: " + State().problem;
        const int32_t orange = EngineGlobals::RGBA(1, 0.5f, 0.3f, 1);
        float y = 506;
        // Draws three lines at most; text beyond them is not shown.
        for (int line = 0; line < 3 && !text.empty(); ++line, y += 14) {
            // Breaks at the last space up to position 56. A text of 70 characters with that space
            // at 50 gives lines of 50 and 19.
            size_t cut = text.size() <= kProblemLine ? text.size() : text.rfind(' ', kProblemLine);
            if (cut == std::string::npos || cut == 0) cut = std::min(text.size(), kProblemLine);
            DrawSlidingMenuWords(text.substr(0, cut), 53, y, orange, 12);
            text = cut < text.size() ? text.substr(cut + 1) : "";
        }
    }
    g.screen2D.EndDrawing();
}

void RunReplaysList() {
    auto& g = G();
    ListState& state = State();
    const auto selection = g.listSelection, top = g.listTop;
    state.open = true;
    state.problem.clear();
    // Read once on opening, before the first frame is drawn from it.
    state.replays = KeptReplays();
    g.listSelection = kBackRow;
    g.listTop = kBackRow;
    g.sndMenuSelect.Play();
    bool chosen = false;
    for (;;) {
        EaseCrosshairToChoice();
        PresentWaitingFrame(DrawReplaysList, true);
        TakeMenuScreenshot();
        if (TakeKey(kReplaysKey, kKeyDelay)) break;
        if (TakeKey(kHelpKey, kKeyDelay)) RunHowToPlayOverMenu();
        const int last = static_cast<int>(state.replays.size()) - 1;
        // Taken before both mouse and keys, so a move by either plays the sound and clears the old
        // problem.
        int before = g.listSelection;
        UpdateListMouse(kBackRow, last, kRowsTop, kRowsLeft, kRowsRight, false);
        StepListSelection(kBackRow, last);
        if (g.listSelection != before) {
            PlayMenuMove();
            state.problem.clear();
        }
        if (!TakeKey(kKeyEnter, kKeyDelay)) continue;
        if (g.listSelection == kBackRow) break;
        // The back row must be ruled out before this, as -1 would turn into a huge index.
        const KeptReplay& replay = state.replays[static_cast<size_t>(g.listSelection)];
        std::string problem;
        if (RequestPlayback(replay.path, false, &problem)) {
            chosen = true;
            break;
        }
        // The row names the replay already: the message starts at its line.
        size_t line = problem.find(" line ");
        state.problem = line == std::string::npos ? problem : problem.substr(line + 1);
    }
    state.open = false;
    if (chosen) {
        // The level select closes as when a course is chosen, Enter still held.
        g.listActive = false;
        return;
    }
    // Reached only when no replay was chosen, so the level list finds its own row again.
    g.listSelection = selection;
    g.listTop = top;
    // The key that closed the list must not act on the level list too.
    CloseGate();
}
