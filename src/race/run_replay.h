// Every run is recorded as it is played, at the level of the input the game
// reads and the time each frame is given; a finished run, and a run quit
// from the pause menu, is kept as a replay (race/replay_store.h). Watching
// one puts the run's start back exactly (the level's and the run's seeds,
// the time of day, the record, the models' animations) and gives each hook
// what it gave then, so the run plays again as it was.
#pragma once

#include <string>

#include "state/replay_file.h"

// The fields of the record a replay carries: all but the engine objects, the
// level's own tables (loaded from the level file), the player's sound and
// music, and the names of folders and files of this machine.
bool ReplayCarries(const char* field);

// At start-up: nothing recorded yet, and the recorder and the player join every hook.
void InstallReplays();
// The seed a course's load starts from: a new one, or a replay's.
uint64_t SeedForCourseLoad();
// After a course is loaded: its check, for the replays of its runs.
void NoteCourseLoaded();

// As a run loop begins, and as a frame ends: when the next frame begins a new
// run, its recording starts, or a replay waiting to be watched starts.
void NoteRunStart();
// At a frame's end: the replay being watched is over (its hooks used up,
// Escape pressed on the devices, or its run ended), so the game goes back to
// where it was started from. StopPlayback puts the record back as it was
// before the replay and says where that is: the main menu (the run already
// left for it), the results of the run just watched, or the program's end.
// The frame goes on to the results or the end (its EndPlayback).
enum class AfterPlayback { kMainMenu, kResults, kQuit };
bool PlaybackOver();
AfterPlayback StopPlayback();
// At a frame's end: the recorded run was left through the pause menu's Quit.
bool RecordedRunLeft();
void KeepQuitRun();

// The results: the finished run's recording ends and is kept (as the
// course's best too when it beat the best time).
void KeepFinishedRun(bool bestTime);
// The run just kept, watched next, then the results again; false when none.
bool WatchLastRun();

// Watching a kept replay: from the replays list or the command line. The
// replay is read and checked (false and why when it cannot be played), its
// course becomes levelFile, and the run that starts next plays it. After it
// the game goes to the main menu, or ends when `thenQuit`.
bool RequestPlayback(const std::string& path, bool thenQuit, std::string* problem);

// A replay is being watched (or waits to start): nothing of the player's
// (preferences, settings, records) is written meanwhile.
bool ReplayPlaying();
// A replay is being watched now (the HUD marks it).
bool ReplayWatched();

// Nothing recorded, nothing to watch (tests, between cases).
void ForgetReplays();
