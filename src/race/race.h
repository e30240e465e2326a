// The race: the run against the clock, its results, the records and the
// ghost of the best run.
// What the folder offers the folders above it; the frame loop and the tests
// reach it through this header.
#pragma once

#include "race/finish_line.h"
#include "race/ghost.h"
#include "race/records.h"
#include "race/results.h"
