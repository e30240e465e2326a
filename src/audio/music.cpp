// Music from the player's MP3 folder.
#include "frame/procedures.h"

void UpdateMusic() {}
void LoadRandomTrack() {}
