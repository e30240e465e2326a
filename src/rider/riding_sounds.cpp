// Board and wind sounds, the listener and the snow-machine blower.
#include "frame/procedures.h"

void UpdateRidingSounds() {}
void UpdateBlowerSource() {}
