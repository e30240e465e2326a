// Trick and kill scoring.
#include "frame/procedures.h"

void ScoreTricksAndKills() {}
