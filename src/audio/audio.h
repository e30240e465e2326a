// Audio: the sound-effect list, music from the player's folder, sound cues.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "audio/low_health_cue.h"
#include "audio/song_name.h"
#include "audio/sound_effects.h"

void UpdateMusic();
void LoadRandomTrack();
