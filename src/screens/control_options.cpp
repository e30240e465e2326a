// Key bindings, mouse sensitivity and inversion.
#include "frame/procedures.h"

void DrawControlOptions() {}
void KeyName() {}
void CaptureKey() {}
