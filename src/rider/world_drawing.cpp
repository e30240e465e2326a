// Drawing the sky, terrain, rider, enemies and level objects.
#include "frame/procedures.h"

void RenderWorld() {}
