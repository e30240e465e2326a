#include "segment_tests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "object_checks.h"

namespace eng {
namespace {

struct Box {
    Vector low{0, 0, 0}, high{0, 0, 0};
    bool empty = true;
    void Add(Vector p) {
        if (empty) {
            low = high = p;
            empty = false;
            return;
        }
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    // The box of this box's corners carried by an affine matrix.
    void AddCarried(const Box& b, const Mat4& m) {
        if (b.empty) return;
        for (int i = 0; i < 8; ++i)
            Add(m.TransformPoint({(i & 1) ? b.high.x : b.low.x, (i & 2) ? b.high.y : b.low.y,
                                  (i & 4) ? b.high.z : b.low.z}));
    }
};

// Whether the segment can touch the box at all (slab test, with a margin so
// a hit on a face of the box is never turned away by rounding: the box is
// built from matrices multiplied in another order than the skinning's).
bool SegmentMeetsBox(Vector start, Vector end, const Box& box) {
    if (box.empty) return false;
    float enter = 0, leave = 1;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    const float lo[3] = {box.low.x, box.low.y, box.low.z}, hi[3] = {box.high.x, box.high.y, box.high.z};
    for (int axis = 0; axis < 3; ++axis) {
        float margin = 1e-5f * (1 + std::max(std::fabs(lo[axis]), std::fabs(hi[axis])));
        float a = lo[axis] - margin, b = hi[axis] + margin;
        float d = e[axis] - s[axis];
        if (d == 0) {
            if (s[axis] < a || s[axis] > b) return false;
            continue;
        }
        float t1 = (a - s[axis]) / d, t2 = (b - s[axis]) / d;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

// Per model: the box of its vertices (meshes), and for each bone the box of
// the vertices that bone moves, plus the box of the vertices no bone moves
// (actors). A skinned vertex is a weighted average of its bones' transforms
// of it, so it lies in the box of its bones' carried boxes.
//
// The triangles are sorted by the bones that move them: a triangle lies in
// the box of its vertices' bones' carried boxes, so a segment that meets a
// few bones' boxes is tried only against those bones' triangles, and only
// their vertices are skinned.
struct TriangleSet {
    size_t group = 0;
    std::vector<size_t> bones;   // perBone indices; unskinnedToo for vertices no bone moves
    bool unskinnedToo = false;
    std::vector<size_t> firsts;  // index of each triangle's first corner in the group's indices
};

struct ModelBoxes {
    std::shared_ptr<const ModelData> model;  // held, so its address is not reused by another model
    Box all;
    std::vector<Box> perBone;
    Box unskinned;
    std::vector<TriangleSet> sets;
};

void SortTriangles(ModelBoxes* b) {
    std::map<std::pair<size_t, std::vector<size_t>>, size_t> setOf;
    const ModelData& model = *b->model;
    for (size_t gi = 0; gi < model.groups.size(); ++gi) {
        const MeshGroup& g = model.groups[gi];
        for (size_t first = 0; first + 2 < g.indices.size(); first += 3) {
            std::vector<size_t> bones;
            bool unskinned = false;
            for (size_t c = 0; c < 3; ++c) {
                const Vertex& v = g.vertices[g.indices[first + c]];
                bool moved = false;
                for (size_t i = 0; i < 4; ++i) {
                    if (v.weights[i] <= 0 || v.bones[i] >= b->perBone.size()) continue;
                    bones.push_back(v.bones[i]);
                    moved = true;
                }
                unskinned = unskinned || !moved;
            }
            std::sort(bones.begin(), bones.end());
            bones.erase(std::unique(bones.begin(), bones.end()), bones.end());
            std::vector<size_t> key = bones;
            if (unskinned) key.push_back(b->perBone.size());
            auto [at, added] = setOf.try_emplace({gi, key}, b->sets.size());
            if (added) b->sets.push_back({gi, bones, unskinned, {}});
            b->sets[at->second].firsts.push_back(first);
        }
    }
}

const ModelBoxes& BoxesOf(const std::shared_ptr<const ModelData>& model) {
    static std::unordered_map<const ModelData*, ModelBoxes> boxes;
    ModelBoxes& b = boxes[model.get()];
    if (b.model == model) return b;
    b = ModelBoxes{model, {}, std::vector<Box>(model->bones.size()), {}, {}};
    for (const MeshGroup& g : model->groups) {
        for (const Vertex& v : g.vertices) {
            b.all.Add(v.position);
            bool moved = false;
            for (size_t i = 0; i < 4; ++i) {
                if (v.weights[i] <= 0 || v.bones[i] >= b.perBone.size()) continue;
                b.perBone[v.bones[i]].Add(v.position);
                moved = true;
            }
            if (!moved) b.unskinned.Add(v.position);
        }
    }
    SortTriangles(&b);
    return b;
}

// Everything the skinned triangles of an actor follow from.
struct PoseInputs {
    std::shared_ptr<const ModelData> model;
    Transform transform;
    int animation = -1;
    float frame = 0;
    std::vector<float> controllers;
    std::vector<int> partVariant;

    bool Matches(const ActorObject& a) const {
        auto same = [](Vector p, Vector q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
        return model == a.model && animation == a.animation && frame == a.frame &&
               same(transform.position, a.transform.position) && same(transform.rotation, a.transform.rotation) &&
               same(transform.scale, a.transform.scale) && controllers == a.controllers &&
               partVariant == a.partVariant;
    }
    void Take(const ActorObject& a) {
        model = a.model;
        transform = a.transform;
        animation = a.animation;
        frame = a.frame;
        controllers.assign(a.controllers.begin(), a.controllers.end());
        partVariant.assign(a.partVariant.begin(), a.partVariant.end());
    }
};

struct ActorShape {
    PoseInputs inputs;
    bool valid = false;
    bool boxed = false;  // the per-bone boxes below hold; otherwise every test is exact
    Box bound, unskinned;
    std::vector<Box> perBone;  // in the world, this pose
    std::vector<Mat4> pose, skin;
    Mat4 world;
    bool cornersReady = false;
    std::vector<Vector> corners;  // every triangle, when there is no box to trust
};

ActorShape& ShapeOf(Handle h, const ActorObject& a) {
    static std::unordered_map<uint64_t, ActorShape> shapes;
    // The same actor is usually tested many times in a row (the rider against
    // every fence); the map's elements stay where they are.
    static uint64_t lastKey = 0;
    static ActorShape* last = nullptr;
    uint64_t key = (static_cast<uint64_t>(h.index) << 32) | h.generation;
    if (last == nullptr || key != lastKey) {
        last = &shapes[key];
        lastKey = key;
    }
    ActorShape& shape = *last;
    if (shape.valid && shape.inputs.Matches(a)) return shape;
    shape.inputs.Take(a);
    shape.valid = true;
    shape.cornersReady = false;
    shape.bound = shape.unskinned = Box{};
    const ModelBoxes& boxes = BoxesOf(a.model);
    shape.world = a.transform.Matrix();
    ComputeBonePose(*a.model, a.animation, a.frame, a.controllers, &shape.pose);
    shape.boxed = shape.pose.size() == boxes.perBone.size();
    if (!shape.boxed) {
        // Not the model's own skeleton: no box to trust, every test is exact.
        shape.bound = Box{{-INFINITY, -INFINITY, -INFINITY}, {INFINITY, INFINITY, INFINITY}, false};
        return shape;
    }
    // The skinning's own matrices, so a vertex lands exactly where the exact test puts it.
    shape.skin.resize(shape.pose.size());
    for (size_t i = 0; i < shape.pose.size(); ++i) shape.skin[i] = shape.pose[i] * a.model->bones[i].inverseBind;
    shape.perBone.assign(boxes.perBone.size(), Box{});
    for (size_t i = 0; i < boxes.perBone.size(); ++i) {
        shape.perBone[i].AddCarried(boxes.perBone[i], shape.world * shape.pose[i] * a.model->bones[i].inverseBind);
        if (!shape.perBone[i].empty) {
            shape.bound.Add(shape.perBone[i].low);
            shape.bound.Add(shape.perBone[i].high);
        }
    }
    shape.unskinned.AddCarried(boxes.unskinned, shape.world);
    if (!shape.unskinned.empty) {
        shape.bound.Add(shape.unskinned.low);
        shape.bound.Add(shape.unskinned.high);
    }
    return shape;
}

}  // namespace

bool MeshSegmentHit(const MeshObject& mesh, Vector start, Vector end, Vector* impact) {
    if (!mesh.billboard) {
        Box bound;
        bound.AddCarried(BoxesOf(mesh.model).all, mesh.transform.Matrix());
        if (!SegmentMeetsBox(start, end, bound)) return false;
    }
    static std::vector<Vector> corners;
    TheWorld().MeshTriangles(mesh, &corners);
    return NearestHit(corners, start, end, impact);
}

bool ActorSegmentHit(Handle h, const ActorObject& actor, Vector start, Vector end, Vector* impact) {
    ActorShape& shape = ShapeOf(h, actor);
    if (!SegmentMeetsBox(start, end, shape.bound)) return false;
    if (!shape.boxed) {
        if (!shape.cornersReady) {
            TheWorld().ActorTriangles(actor, &shape.corners);
            shape.cornersReady = true;
        }
        return NearestHit(shape.corners, start, end, impact);
    }
    const ModelBoxes& boxes = BoxesOf(actor.model);
    bool hit = false;
    float best = 2;
    for (const TriangleSet& set : boxes.sets) {
        const MeshGroup& g = actor.model->groups[set.group];
        if (!World::GroupShown(actor, g)) continue;
        Box box;
        for (size_t bone : set.bones) {
            if (shape.perBone[bone].empty) continue;
            box.Add(shape.perBone[bone].low);
            box.Add(shape.perBone[bone].high);
        }
        if (set.unskinnedToo && !shape.unskinned.empty) {
            box.Add(shape.unskinned.low);
            box.Add(shape.unskinned.high);
        }
        if (!SegmentMeetsBox(start, end, box)) continue;
        for (size_t first : set.firsts) {
            Vector c[3];
            for (size_t k = 0; k < 3; ++k)
                c[k] = shape.world.TransformPoint(SkinnedPosition(g.vertices[g.indices[first + k]], shape.skin));
            float t;
            if (SegmentHitsTriangle(start, end, c[0], c[1], c[2], &t) && t < best) {
                best = t;
                hit = true;
            }
        }
    }
    if (hit && impact) *impact = start + (end - start) * best;
    return hit;
}

}  // namespace eng
