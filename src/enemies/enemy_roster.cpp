// The two model sets and where the enemies stand.
#include "frame/procedures.h"

void AssignModelSets() {}
void PlaceEnemies() {}
