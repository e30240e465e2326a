// The main menu's picture.
#include "state/game_state.h"
#include "screens/screens.h"
#include "screens/menu_drawing.h"

// Each bullet stands 20 left of its label and 7 below its top, so the two must be moved together:
// the label at 50, 200 has its bullet at 30, 207.
void DrawMainMenu() {
    auto& g = G();
    g.screen2D.BeginDrawing();
    DrawBackdrop();
    DrawScreenPicture("HUDselectlevel", 50, 200, 306, 216);
    DrawScreenPicture("HUDexit", 75, 250, 203, 266);
    DrawScreenPicture("HUDsoundoptions", 50, 400, 306, 416);
    DrawScreenPicture("HUDcontroloptions", 75, 450, 331, 466);
    DrawScreenPicture("HUDgraphicsoptions", 100, 500, 356, 516);
    DrawBullet(30, 207, 46, 223);
    DrawBullet(55, 257, 71, 273);
    DrawBullet(30, 407, 46, 423);
    DrawBullet(55, 457, 71, 473);
    DrawBullet(80, 507, 96, 523);
    g.screen2D.EndDrawing();
}
