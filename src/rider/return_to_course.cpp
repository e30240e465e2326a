// Putting a rider who left the course back on it.
#include "frame/procedures.h"

void ReturnToCourse() {}
