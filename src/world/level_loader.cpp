// Reading level files and building a level's objects.
#include "frame/procedures.h"

void ReadMenuLevelHeader() {}
void LoadLevel() {}
void ParseLevelFile() {}
