// Reading and writing the player's preferences file.
#include "frame/procedures.h"

void ReadPreferences() {}
void WritePreferences() {}
