// Enemy waking, aiming, rolls, firing and death.
#include "frame/procedures.h"

void UpdateEnemies() {}
