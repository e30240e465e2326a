// Where a recorded 3D render stood: the tests that compare rides draw by draw
// (the ride guard, the ghost's) read a mesh's or an actor's placement back
// from the world the same way.
#pragma once

#include "context.h"
#include "world.h"

namespace support {

struct RenderedPlace {
    const eng::Transform* transform = nullptr;  // null: the render names no mesh or actor still held
    const eng::ActorObject* actor = nullptr;    // set when the render is an actor's
};

RenderedPlace PlaceOf(const eng::Draw3D& render);

}  // namespace support
