// Plume, spray, impact puffs and falling snow.
#include "frame/procedures.h"

void UpdatePlume() {}
void DrawPlume() {}
void UpdateBoardSpray() {}
void UpdatePuffs() {}
void UpdateSnowfall() {}
void AnimateExplosion() {}
