// Segment tests against meshes and skinned actors, turned away early by a
// bounding box. The game tests many segments in a frame against objects far
// from them (the rider against every fence of a course, the rider's board
// against every snow machine), and transforming or skinning every vertex is
// the cost of a test; a box that holds the object costs a handful of points.
// The exact triangle test runs only for segments that meet the box, on
// triangles kept until anything that shapes them changes.
#pragma once

#include "engine.h"
#include "world.h"

namespace eng {

bool MeshSegmentHit(const MeshObject& mesh, Vector start, Vector end, Vector* impact);
bool ActorSegmentHit(Handle h, const ActorObject& actor, Vector start, Vector end, Vector* impact);
// Works out what the tests keep of an object as it gets its model, so the
// first test of it in a run makes nothing.
void PrepareSegmentTests(Handle h, const ActorObject& actor);
void PrepareSegmentTests(const MeshObject& mesh);

}  // namespace eng
