// Mouse look, render-mode keys and the configurable controls.
#include "frame/procedures.h"

void UpdateMouseLook() {}
void CheckRenderModeKeys() {}
void PollControls() {}
