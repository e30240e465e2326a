// The "Results" screen a finished run shows over the held run, in the menus'
// look: the course, the figures, the total and the records beaten, and the
// four items of race/results.h.
#pragma once

void DrawResultsScreen();
// The finished run's results taken, its replay kept, then ShowResults.
void RunResults();
// The results screen over the held run, then what the player chose: a new
// run of the course, the next course, the run watched again, or the main menu.
void ShowResults();
