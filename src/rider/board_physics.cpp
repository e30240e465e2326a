// The board's turning, speed, ground and ice.
#include "frame/procedures.h"

void UpdateRiderRotation() {}
void UpdateBoardPhysics() {}
void CheckIcePlatforms() {}
