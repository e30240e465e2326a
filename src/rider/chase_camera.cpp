// The chase camera and the rider's pose.
#include "frame/procedures.h"

void UpdateCameraZoom() {}
void PlaceRiderAndCamera() {}
