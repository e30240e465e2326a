// Volumes and the music folder browser.
#include "frame/procedures.h"

void DrawSoundOptions() {}
