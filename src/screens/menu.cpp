// The menu framework and the main menu.
#include "frame/game_state.h"
#include "frame/procedures.h"

// Until the menu screens are built, a menu shows one frame of its backdrop
// and keeps the preselected item.
void RunMenu() {
    auto& g = G();
    g.engine.Clear(false);
    RenderWorld();
    g.engine.RenderToScreen();
}

void HandleMenuInput() {}
void ApplyMenuChoice() {}
void DrawMainMenu() {}
