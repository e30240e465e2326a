/*
 * Looks up the object a recorded render names in the world's mesh or actor table, by the render's
 * kind. The result points into the world's own objects and holds only while they do.
 */
#include "support/rendered_place.h"

namespace support {

RenderedPlace PlaceOf(const eng::Draw3D& render) {
    const eng::World& world = eng::TheWorld();
    RenderedPlace place;
    if (render.kind == eng::Draw3D::Kind::kMesh) {
        if (const eng::MeshObject* m = world.meshes.Find(render.object)) place.transform = &m->transform;
    } else if (render.kind == eng::Draw3D::Kind::kActor || render.kind == eng::Draw3D::Kind::kModelActor) {
        if (const eng::ActorObject* a = world.actors.Find(render.object)) {
            place.transform = &a->transform;
            place.actor = a;
        }
    }
    return place;
}

}  // namespace support
