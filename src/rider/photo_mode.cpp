// The frozen-scene camera mode.
#include "frame/procedures.h"

void RunPhotoMode() {}
