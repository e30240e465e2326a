// The rider's collisions with level objects.
#include "frame/procedures.h"

void CollideWithObjects() {}
