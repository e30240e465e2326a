#include "segment_tests.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "bounds.h"
#include "object_checks.h"

namespace eng {
namespace {

// A box grown by a margin on every side, so a hit on a face of the box is
// never turned away by rounding (the box is carried by other matrices, in
// another order, than the skinning's).
struct ReachBox {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool empty = true;
    ReachBox() = default;
    explicit ReachBox(const Box& box) : empty(box.empty) {
        const float l[3] = {box.low.x, box.low.y, box.low.z}, h[3] = {box.high.x, box.high.y, box.high.z};
        for (int axis = 0; axis < 3; ++axis) {
            float margin = 1e-5f * (1 + std::max(std::fabs(l[axis]), std::fabs(h[axis])));
            lo[axis] = l[axis] - margin;
            hi[axis] = h[axis] + margin;
        }
    }
};

// Whether the segment can touch the box at all (slab test). A segment wholly
// to one side of the box on some axis is turned away first, without dividing.
bool SegmentMeetsBox(Vector start, Vector end, const ReachBox& box) {
    if (box.empty) return false;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    for (int axis = 0; axis < 3; ++axis)
        if ((s[axis] < box.lo[axis] && e[axis] < box.lo[axis]) || (s[axis] > box.hi[axis] && e[axis] > box.hi[axis]))
            return false;
    float enter = 0, leave = 1;
    for (int axis = 0; axis < 3; ++axis) {
        float a = box.lo[axis], b = box.hi[axis];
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
    // How far from the object's origin (before its scale) any vertex can be,
    // in the bind pose (meshes) or in any pose the model's animations and
    // controllers can give (actors); negative when it cannot be told.
    float meshReach = -1, poseReach = -1;
};

double Norm(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }
double Norm(Vector v) { return Norm(v.x, v.y, v.z); }
double LargestScale(Vector s) { return std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}); }

// A bound on the length a point can reach when turned by FromQuat(q): for
// q = l * (a unit quaternion) the matrix is (1 - l*l) I + l*l R.
double TurnReach(Quat q) {
    double l2 = static_cast<double>(q.x) * q.x + static_cast<double>(q.y) * q.y + static_cast<double>(q.z) * q.z +
                static_cast<double>(q.w) * q.w;
    return std::fabs(1 - l2) + l2;
}

// Each bone's pose is its parent's times translation * turn * scale, each
// taken from the bind pose or from a key (between keys the translation and
// scale lie between the keys' and the turn is a unit one; a controller's turn
// keeps the length of the bone's). So the pose's linear part is bounded by the
// product of the largest turns and scales down the chain, and its offset by
// the sum of the largest translations carried through the parents.
double PoseReach(const ModelData& model) {
    const size_t n = model.bones.size();
    std::vector<double> linear(n), offset(n);
    for (size_t i = 0; i < n; ++i) {
        const Bone& bone = model.bones[i];
        double t = Norm(bone.translation), s = LargestScale(bone.scale), r = std::max(1.0, TurnReach(bone.rotation));
        for (const Animation& a : model.animations) {
            if (i >= a.channels.size()) continue;
            for (size_t key = 0; key < a.channels[i].size(); ++key) {
                const BoneKey k = a.channels[i].Key(key);
                t = std::max(t, Norm(k.translation));
                s = std::max(s, LargestScale(k.scale));
                r = std::max(r, TurnReach(k.rotation));
            }
        }
        int parent = bone.parent;
        if (parent >= 0 && static_cast<size_t>(parent) < i) {
            linear[i] = linear[static_cast<size_t>(parent)] * r * s;
            offset[i] = offset[static_cast<size_t>(parent)] + linear[static_cast<size_t>(parent)] * t;
        } else {
            linear[i] = r * s;
            offset[i] = t;
        }
    }
    double reach = 0;
    for (const MeshGroup& g : model.groups) {
        for (const Vertex& v : g.vertices) {
            double most = 0;
            bool moved = false;
            for (size_t k = 0; k < 4; ++k) {
                size_t b = v.bones[k];
                if (v.weights[k] <= 0 || b >= n) continue;
                moved = true;
                const Mat4& m = model.bones[b].inverseBind;
                const Vector p = v.position;
                double u[3];
                for (int row = 0; row < 3; ++row)
                    u[row] = static_cast<double>(m.m[row][0]) * p.x + static_cast<double>(m.m[row][1]) * p.y +
                             static_cast<double>(m.m[row][2]) * p.z + m.m[row][3];
                most = std::max(most, offset[b] + linear[b] * Norm(u[0], u[1], u[2]));
            }
            reach = std::max(reach, moved ? most : Norm(v.position));
        }
    }
    return std::isfinite(reach) ? reach : -1;
}

// A reach worked out in doubles, rounded up to a float.
float ReachAsFloat(double reach) { return reach >= 0 && reach < 1e30 ? static_cast<float>(reach * (1 + 1e-6)) : -1; }

// Whether the segment (finite ends) passes farther than `reach` from `centre`.
bool SegmentPassesBy(Vector start, Vector end, Vector centre, float reach) {
    double sx = start.x, sy = start.y, sz = start.z;
    double dx = end.x - sx, dy = end.y - sy, dz = end.z - sz;
    double fx = centre.x - sx, fy = centre.y - sy, fz = centre.z - sz;
    double dd = dx * dx + dy * dy + dz * dz;
    double t = dd > 0 ? std::clamp((fx * dx + fy * dy + fz * dz) / dd, 0.0, 1.0) : 0.0;
    double px = sx + t * dx - centre.x, py = sy + t * dy - centre.y, pz = sz + t * dz - centre.z;
    return px * px + py * py + pz * pz > static_cast<double>(reach) * reach;
}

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
    ModelBounds bounds = MeasureModelBounds(*model);
    b = ModelBoxes{model, bounds.all, std::move(bounds.perBone), bounds.unskinned, {}};
    double meshReach = 0;
    for (const MeshGroup& g : model->groups)
        for (const Vertex& v : g.vertices) meshReach = std::max(meshReach, Norm(v.position));
    b.meshReach = ReachAsFloat(meshReach);
    b.poseReach = ReachAsFloat(PoseReach(*model));
    SortTriangles(&b);
    return b;
}

// The boxes of the model tested last are asked for first (the rider against every fence).
const ModelBoxes& BoxesOfLast(const std::shared_ptr<const ModelData>& model) {
    static const ModelData* lastModel = nullptr;
    static const ModelBoxes* last = nullptr;
    if (model.get() != lastModel || last == nullptr) {
        last = &BoxesOf(model);
        lastModel = model.get();
    }
    return *last;
}

// A segment that passes the object by farther than any of its vertices can
// reach is turned away before the object's pose or box is worked out.
// The reach is grown by a margin for the rounding of the placement, the
// skinning and this test. Segments wholly to one side of the reach along an
// axis are told first.
bool PassesObjectBy(float reach, const Transform& t, Vector start, Vector end) {
    if (!(reach >= 0)) return false;
    float ends = start.x + start.y + start.z + end.x + end.y + end.z;
    if (!(ends - ends == 0)) return false;  // an end not finite
    const Vector c = t.position;
    float r = reach * std::max({std::fabs(t.scale.x), std::fabs(t.scale.y), std::fabs(t.scale.z)});
    float allowed = r * 1.0001f + 1e-4f * (1 + std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) + r);
    if (!(allowed < INFINITY)) return false;
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z}, m[3] = {c.x, c.y, c.z};
    for (int axis = 0; axis < 3; ++axis) {
        float lo = m[axis] - allowed, hi = m[axis] + allowed;
        if ((s[axis] < lo && e[axis] < lo) || (s[axis] > hi && e[axis] > hi)) return true;
    }
    return SegmentPassesBy(start, end, c, allowed);
}

// The same test for the actor tested last, whose reach and placement are
// usually those of the test before (the rider against every fence): the
// bounds of the reach along the axes are kept from test to test, the same
// floats PassesObjectBy works out.
struct PassByBox {
    const ModelData* model = nullptr;
    Vector position{0, 0, 0}, scale{0, 0, 0};
    float reach = -1;
    bool finite = false;  // the allowed distance is finite
    float allowed = 0;
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};

    bool Holds(const ActorObject& a) const {
        const Vector p = a.transform.position, s = a.transform.scale;
        return a.model.get() == model && p.x == position.x && p.y == position.y && p.z == position.z &&
               s.x == scale.x && s.y == scale.y && s.z == scale.z;
    }
    void Take(const ActorObject& a) {
        model = a.model.get();
        position = a.transform.position;
        scale = a.transform.scale;
        reach = BoxesOfLast(a.model).poseReach;
        const Vector c = position;
        float r = reach * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        allowed = r * 1.0001f + 1e-4f * (1 + std::fabs(c.x) + std::fabs(c.y) + std::fabs(c.z) + r);
        finite = allowed < INFINITY;
        const float m[3] = {c.x, c.y, c.z};
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = m[axis] - allowed;
            hi[axis] = m[axis] + allowed;
        }
    }
    bool PassedBy(Vector start, Vector end) const {
        if (!(reach >= 0)) return false;
        float ends = start.x + start.y + start.z + end.x + end.y + end.z;
        if (!(ends - ends == 0)) return false;  // an end not finite
        if (!finite) return false;
        if ((start.x < lo[0] && end.x < lo[0]) || (start.x > hi[0] && end.x > hi[0])) return true;
        if ((start.y < lo[1] && end.y < lo[1]) || (start.y > hi[1] && end.y > hi[1])) return true;
        if ((start.z < lo[2] && end.z < lo[2]) || (start.z > hi[2] && end.z > hi[2])) return true;
        return SegmentPassesBy(start, end, position, allowed);
    }
};

bool ActorPassedBy(const ActorObject& a, Vector start, Vector end) {
    static PassByBox last;
    if (!last.Holds(a)) last.Take(a);
    return last.PassedBy(start, end);
}

// Everything the skinned triangles of an actor follow from.
struct PoseInputs {
    std::shared_ptr<const ModelData> model;
    Transform transform;
    int animation = -1;
    float frame = 0;
    std::vector<float> controllers;
    std::vector<int> partVariant;

    // Asked before every test of the actor: what changes most often first.
    bool Matches(const ActorObject& a) const {
        auto same = [](Vector p, Vector q) { return p.x == q.x && p.y == q.y && p.z == q.z; };
        if (!(frame == a.frame && animation == a.animation && same(transform.position, a.transform.position) &&
              same(transform.rotation, a.transform.rotation) && same(transform.scale, a.transform.scale) &&
              model == a.model && controllers.size() == a.controllers.size() &&
              partVariant.size() == a.partVariant.size()))
            return false;
        for (size_t i = 0; i < controllers.size(); ++i)
            if (!(controllers[i] == a.controllers[i])) return false;
        for (size_t i = 0; i < partVariant.size(); ++i)
            if (partVariant[i] != a.partVariant[i]) return false;
        return true;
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
    Box unskinned;
    ReachBox bound;
    std::vector<Box> perBone;  // in the world, this pose
    // The box of each triangle set's bones (ModelBoxes::sets), made when a
    // segment first meets the bound.
    bool setBoxesReady = false;
    std::vector<ReachBox> setBoxes;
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
    shape.setBoxesReady = false;
    shape.unskinned = Box{};
    const ModelBoxes& boxes = BoxesOf(a.model);
    shape.world = a.transform.Matrix();
    ComputeBonePose(*a.model, a.animation, a.frame, a.controllers, &shape.pose);
    shape.boxed = shape.pose.size() == boxes.perBone.size();
    if (!shape.boxed) {
        // Not the model's own skeleton: no box to trust, every test is exact.
        shape.bound = ReachBox(Box{{-INFINITY, -INFINITY, -INFINITY}, {INFINITY, INFINITY, INFINITY}, false});
        return shape;
    }
    // The skinning's own matrices, so a vertex lands exactly where the exact test puts it.
    shape.skin.resize(shape.pose.size());
    for (size_t i = 0; i < shape.pose.size(); ++i) shape.skin[i] = shape.pose[i] * a.model->bones[i].inverseBind;
    Box bound;
    shape.setBoxes.resize(boxes.sets.size());  // room made with the shape, filled when needed
    shape.perBone.assign(boxes.perBone.size(), Box{});
    for (size_t i = 0; i < boxes.perBone.size(); ++i) {
        shape.perBone[i].AddCarried(boxes.perBone[i], shape.world * shape.skin[i]);
        bound.Add(shape.perBone[i]);
    }
    shape.unskinned.AddCarried(boxes.unskinned, shape.world);
    bound.Add(shape.unskinned);
    shape.bound = ReachBox(bound);
    return shape;
}

void MakeSetBoxes(const ModelBoxes& boxes, ActorShape* shape) {
    for (size_t s = 0; s < boxes.sets.size(); ++s) {
        const TriangleSet& set = boxes.sets[s];
        Box box;
        for (size_t bone : set.bones) box.Add(shape->perBone[bone]);
        if (set.unskinnedToo) box.Add(shape->unskinned);
        shape->setBoxes[s] = ReachBox(box);
    }
    shape->setBoxesReady = true;
}

}  // namespace

void PrepareSegmentTests(Handle h, const ActorObject& actor) {
    BoxesOf(actor.model);
    ShapeOf(h, actor);
}

void PrepareSegmentTests(const MeshObject& mesh) { BoxesOf(mesh.model); }

bool MeshSegmentHit(const MeshObject& mesh, Vector start, Vector end, Vector* impact) {
    if (!mesh.billboard) {
        const ModelBoxes& boxes = BoxesOfLast(mesh.model);
        if (PassesObjectBy(boxes.meshReach, mesh.transform, start, end)) return false;
        Box bound;
        bound.AddCarried(boxes.all, mesh.transform.Matrix());
        if (!SegmentMeetsBox(start, end, ReachBox(bound))) return false;
    }
    bool hit = false;
    float best = 2;
    if (mesh.billboard) {
        const std::array<Vector, 4> c = TheWorld().BillboardCorners(mesh);
        static constexpr size_t kCorner[2][3] = {{0, 1, 2}, {2, 1, 3}};
        NearestHitOf(2, [&](size_t i, size_t k) { return c[kCorner[i][k]]; }, start, end, &best, &hit);
        if (hit && impact) *impact = start + (end - start) * best;
        return hit;
    }
    bool whole = true;  // every group a list of whole triangles
    for (const MeshGroup& g : mesh.model->groups) whole = whole && g.indices.size() % 3 == 0;
    if (!whole) {
        std::vector<Vector> corners;
        TheWorld().MeshTriangles(mesh, &corners);
        return NearestHit(corners, start, end, impact);
    }
    // The corners are carried into the world as they are tried: nothing to gather.
    const Mat4 world = mesh.transform.Matrix();
    for (const MeshGroup& g : mesh.model->groups) {
        auto corner = [&](size_t i, size_t k) { return world.TransformPoint(g.vertices[g.indices[3 * i + k]].position); };
        NearestHitOf(g.indices.size() / 3, corner, start, end, &best, &hit);
    }
    if (hit && impact) *impact = start + (end - start) * best;
    return hit;
}

namespace {

// A segment that comes within the actor's reach: the pose is worked out (or
// kept from the test before) and the segment tried against it.
[[gnu::noinline]] bool NearActorSegmentHit(Handle h, const ActorObject& actor, Vector start, Vector end,
                                           Vector* impact) {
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
    if (!shape.setBoxesReady) MakeSetBoxes(boxes, &shape);
    bool hit = false;
    float best = 2;
    for (size_t s = 0; s < boxes.sets.size(); ++s) {
        const TriangleSet& set = boxes.sets[s];
        const MeshGroup& g = actor.model->groups[set.group];
        if (!World::GroupShown(actor, g)) continue;
        if (!SegmentMeetsBox(start, end, shape.setBoxes[s])) continue;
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

}  // namespace

// Most segments pass the actor by: they are told without the call above.
bool ActorSegmentHit(Handle h, const ActorObject& actor, Vector start, Vector end, Vector* impact) {
    if (ActorPassedBy(actor, start, end)) return false;
    return NearActorSegmentHit(h, actor, start, end, impact);
}

}  // namespace eng
