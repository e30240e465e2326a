// Point lights following the nearest floodlights.
#include "frame/procedures.h"

void SelectFloodlights() {}
