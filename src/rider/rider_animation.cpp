// The rider's animation states and upper-body aim.
#include "frame/procedures.h"

void AimRiderBones() {}
void UpdateRiderAnimation() {}
