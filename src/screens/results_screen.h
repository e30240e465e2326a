// The "Results" screen a finished run shows over the held run, in the menus'
// look: the course, the figures, the total and the records beaten, and the
// four items of race/results.h.
#pragma once

void DrawResultsScreen();
