// The level list.
#include "frame/procedures.h"

void DrawLevelSelect() {}
