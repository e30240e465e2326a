// The snow machine's plume: which way the view looks along its drift.
#pragma once

// Sets plumeViewDownwind for a camera standing at (cameraX, cameraZ) and
// looking towards (viewFarX, viewFarZ).
void SetPlumeViewDownwind(float cameraX, float cameraZ);
