// Music says what it plays: when a song starts (as a run starts, when the
// last one ended, on the next-song key) its name is shown for a few seconds.
#pragma once

#include <string>

// The loaded track's name: "artist - title" from its tags, the title alone,
// or else the file's name without ".mp3".
std::string SongName();
// The song has just started: its name goes up on the screen.
void AnnounceSong();
