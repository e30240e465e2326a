// The race: the run against the clock, its results, the records, the ghost
// of the best run, and every run recorded and kept as a replay to watch.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "race/finish_line.h"
#include "race/ghost.h"
#include "race/records.h"
#include "race/replay_store.h"
#include "race/results.h"
#include "race/run_replay.h"
