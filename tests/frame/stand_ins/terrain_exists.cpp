// Stand-in until the engine's object table is linked in: a handle that was
// never given out is no object.
#include "engine/engine.h"

[[gnu::weak]] bool Terrain::Exists() const { return h_.index != 0; }
