// Putting the rider back at the start of a fresh run.
#include "frame/procedures.h"

void ResetRun() {}
