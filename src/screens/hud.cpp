// The heads-up display.
#include "frame/procedures.h"

void DrawHud() {}
