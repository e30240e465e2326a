// The level list: every level file of the Levels folder, then the player's
// own levels, and a first row that goes back to the main menu.
#include <string>

#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/how_to_play.h"
#include "screens/key_labels.h"
#include "screens/course_info_panel.h"
#include "screens/course_records_panel.h"
#include "screens/level_list.h"
#include "screens/replays_list.h"
#include "screens/list_keys.h"
#include "screens/menu_drawing.h"
#include "screens/menu_keys.h"
#include "screens/menu_mouse.h"
#include "screens/menu_text.h"
#include "screens/new_course.h"
#include "screens/option_screens.h"

namespace {

constexpr int kBackRow = -1;
// Where the rows are, for the pointer: their tops from 250, 19 apart; from
// the row's icon to the end of its text.
constexpr float kRowsTop = 250, kRowsLeft = 68, kRowsRight = 475;

constexpr ListLook kLevelList{"HUDhexagon", "HUDhexagon2", 70, 91, 250, {494, 408, 480, 344}, {494, 260, 480, 324},
                               kBackRow};

std::string RowText(int row) {
    if (row == kBackRow) return "** back to main menu";
    return LevelListRowText(row);
}

void PlayMenuMove() {
    auto& g = G();
    g.sndMenuMove.SetPlayPosition(0);
    g.sndMenuMove.Play();
}

}  // namespace

void DrawLevelSelect() {
    auto& g = G();
    // The card over the replays list has the list behind it.
    if (ReplaysListOpen()) {
        DrawReplaysList();
        return;
    }
    int count = LevelListCount();
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawScreenPicture("HUDselectlevel", 50, 220, 306, 236);
    DrawScreenPicture("HUDexplorer", 53, 245, 565, 501);
    DrawBullet(30, 227, 46, 243);
    g.listActive = true;
    DrawListRows(kLevelList, count, g.listTop + 8, RowText);
    DrawCourseInfoPanel(g.listSelection);
    DrawCourseRecordsPanel(LevelListFile(g.listSelection));
    g.screen2D.EndDrawing();
}

void RunLevelList() {
    auto& g = G();
    RefreshPlayersLevels();
    while (g.listActive) {
        EaseCrosshairToChoice();
        PresentWaitingFrame(DrawLevelSelect, true);
        TakeMenuScreenshot();
        if (TakeKey(kHelpKey, kKeyDelay)) RunHowToPlayOverMenu();
        UpdateListMouse(kBackRow, LevelListCount() - 1, kRowsTop, kRowsLeft, kRowsRight, true);
        if (TakeKey(kReplaysKey, kKeyDelay)) {
            RunReplaysList();
            if (!g.listActive) return;  // a replay to watch
        }
        int before = g.listSelection;
        StepListSelection(kBackRow, LevelListCount() - 1);
        if (g.listSelection != before) PlayMenuMove();
        if (TakeNewCourseKey()) return;
        if (TakeKey(kKeyEnter, kKeyDelay)) {
            // A player's level that does not load stays in the list, its panel saying why.
            if (g.listSelection != kBackRow && !LevelListLoads(g.listSelection)) continue;
            if (g.listSelection != kBackRow) g.levelFile = LevelListFile(g.listSelection);
            g.listActive = false;
        }
    }
}
