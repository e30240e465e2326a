// The pause menu.
#include "frame/procedures.h"

void RunPauseMenu() {}
void DrawPauseMenu() {}
