// A run held still behind something drawn over it (the pause menu, the help):
// the rider, the shown enemies and the banners stand still, the effects and
// the music fall silent, and both come back when the run goes on.
#pragma once

void FreezeScene();
void ThawScene();
// Stops every effect but the two menu sounds, and pauses the music.
void SilenceRun();
// The wind, the blower and (unless at 0 %) the music again.
void ResumeSounds();
