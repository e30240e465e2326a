// Up and Down in the level list and the folder browser: a held key steps
// after 0.2 s, then a hundredth of a second sooner each step, until it steps
// every frame; letting go restores the first delay.
#pragma once

// Moves listSelection between `first` and `last` rows, scrolling listTop so
// nine rows show the selection. Returns true when the selection moved.
bool StepListSelection(int first, int last);
