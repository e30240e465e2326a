// Draw distance, blood, snow and the frame-rate display.
#include "frame/procedures.h"

void DrawGraphicsOptions() {}
