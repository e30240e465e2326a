/*
 * Turns a model's groups into one vertex buffer and one index buffer and caches them per model.
 * Get checks whether the cached entry still fits; if not, it runs FlattenModel, then
 * FoldTwoSidedFaces, and uploads the result. Folding finds triangles followed by their own reverse
 * and lists them once in pieces marked doubled. Entries only watch their model through a weak
 * pointer, so Sweep has to be called to free the buffers of models that are gone. Work on the
 * buffers needs a current GL context.
 */
#include "model_buffers.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "model.h"

namespace eng::sdlgl {
namespace {

// The struct goes back to its defaults, so releasing twice is harmless and a zero vao marks an
// entry with nothing uploaded.
void Release(ModelBuffers* b) {
    if (b->vao != 0) glDeleteVertexArrays(1, &b->vao);
    if (b->vertices != 0) glDeleteBuffers(1, &b->vertices);
    if (b->indices != 0) glDeleteBuffers(1, &b->indices);
    *b = ModelBuffers();
}

// The totals serve as a cheap fingerprint by which Get notices that a model has changed size.
void Shape(const ModelData& model, size_t* groups, size_t* vertices, size_t* indices) {
    *groups = model.groups.size();
    *vertices = *indices = 0;
    for (const MeshGroup& g : model.groups) {
        *vertices += g.vertices.size();
        *indices += g.indices.size();
    }
}

// One corner of a face and the same corner of its reverse: the same place and
// texture coordinates, the normal the same or turned round (the display
// lights a face from the side the camera sees, so either lights it alike).
// Normals written through a file may come back a millionth apart: that lights
// a face a hundred-thousandth of a step differently.
bool SameCorner(const GpuVertex& a, const GpuVertex& b) {
    // Position and texture coordinates must be exactly equal; only the normals have slack, and
    // they must match or be opposite in all three components together.
    if (a.x != b.x || a.y != b.y || a.z != b.z || a.u != b.u || a.v != b.v) return false;
    constexpr float kNormalSlack = 1e-5f;
    const auto near = [](float p, float q) { return std::fabs(p - q) <= kNormalSlack; };
    return (near(a.nx, b.nx) && near(a.ny, b.ny) && near(a.nz, b.nz)) ||
           (near(a.nx, -b.nx) && near(a.ny, -b.ny) && near(a.nz, -b.nz));
}

struct Sub {
    float x, y, z;
};
Sub Minus(const GpuVertex& a, const GpuVertex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Sub CrossOf(Sub a, Sub b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
float DotOf(Sub a, Sub b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A view of one group's indices as triangles. It holds a reference and a raw pointer, so neither
// vector may be resized while it is in use.
class Triangles {
public:
    Triangles(const std::vector<GpuVertex>& vertices, const uint32_t* indices) : v_(vertices), i_(indices) {}
    const GpuVertex& Corner(size_t t, size_t k) const { return v_[i_[t * 3 + k]]; }

    // Triangle r has t's corners in the other winding.
    bool Reversed(size_t t, size_t r) const {
        // Three starting corners are tried because a reversed triangle may begin anywhere: for a,
        // b, c the reverse can be stored as a, c, b or c, b, a or b, a, c.
        for (size_t k = 0; k < 3; ++k)  // t's corners (k, k+1, k+2) against r's (k, k+2, k+1)
            if (SameCorner(Corner(t, k), Corner(r, k)) && SameCorner(Corner(t, (k + 1) % 3), Corner(r, (k + 2) % 3)) &&
                SameCorner(Corner(t, (k + 2) % 3), Corner(r, (k + 1) % 3)))
                return true;
        return false;
    }

    // Triangles t and s are the two halves of a flat quad (one edge shared,
    // the other corners on either side of it), so that no view shows a pixel
    // of both: drawn in either order, each pixel gets only one of them.
    bool HalvesOfAFlatQuad(size_t t, size_t s) const {
        for (size_t k = 0; k < 3; ++k)
            for (size_t j = 0; j < 3; ++j) {
                // t's edge (k, k+1) shared with s's edge (j+1, j), as a quad's diagonal is.
                const GpuVertex &p = Corner(t, k), &q = Corner(t, (k + 1) % 3);
                // Neighbours with the same winding run along their common edge in opposite
                // directions, hence the swapped corners.
                if (!SameCorner(p, Corner(s, (j + 1) % 3)) || !SameCorner(q, Corner(s, j))) continue;
                const GpuVertex &r = Corner(t, (k + 2) % 3), &w = Corner(s, (j + 2) % 3);
                const Sub edge = Minus(q, p), toR = Minus(r, p), toW = Minus(w, p);
                // For the edge (0,0,0) to (1,1,0) with r = (0,1,0) and w = (1,0,0), the cross
                // products are (0,0,1) and (0,0,-1). Their dot product is -1, so the corners lie
                // on opposite sides.
                const Sub normal = CrossOf(edge, toR), other = CrossOf(edge, toW);
                // This is the length of the cross product, twice the triangle's area. Zero means a
                // degenerate triangle, which has no plane to compare with and is refused below.
                const float area = std::sqrt(DotOf(normal, normal));
                const float size = std::sqrt(std::max({DotOf(edge, edge), DotOf(toR, toR), DotOf(toW, toW)}));
                // Flat to a hundred-thousandth of its size, and the halves on opposite sides.
                return area > 0 && std::fabs(DotOf(normal, toW)) <= 1e-5f * area * size && DotOf(normal, other) < 0;
            }
        return false;
    }

private:
    const std::vector<GpuVertex>& v_;
    const uint32_t* i_;
};

}  // namespace

// Pieces keep the order of the triangles. With one group of four triangles, where the second
// reverses the first, indices 0 to 11 give a doubled piece at 12 with count 3 and a plain piece at
// 6 with count 6; the index list grows to 15.
void FoldTwoSidedFaces(const std::vector<GpuVertex>& vertices, std::vector<uint32_t>* indices,
                       const std::vector<GroupRange>& groups, std::vector<GroupPiece>* pieces) {
    pieces->clear();
    std::vector<uint32_t> folded;
    // Folded triangles are collected apart and appended after the loop, so their final positions
    // count from the old end. Appending at once could reallocate the indices that tri points into.
    const size_t base = indices->size();
    for (uint32_t g = 0; g < groups.size(); ++g) {
        const GroupRange& range = groups[g];
        const Triangles tri(vertices, indices->data() + range.firstIndex);
        const size_t count = range.count / 3;
        const auto add = [&](size_t t, size_t n, bool doubled) {
            // A plain triangle is drawn from where it already stands; a doubled one points to its
            // copy in the appended part.
            const uint32_t first = doubled ? static_cast<uint32_t>(base + folded.size())
                                           : range.firstIndex + static_cast<uint32_t>(t * 3);
            if (doubled)
                for (size_t k = 0; k < n * 3; ++k) folded.push_back((*indices)[range.firstIndex + t * 3 + k]);
            GroupPiece* last = pieces->empty() ? nullptr : &pieces->back();
            // A piece grows only if group and kind are the same and the indices follow on
            // directly, which keeps the number of pieces low.
            if (last != nullptr && last->group == g && last->doubled == doubled && last->firstIndex + last->count == first)
                last->count += static_cast<uint32_t>(n * 3);
            else
                pieces->push_back({g, first, static_cast<uint32_t>(n * 3), doubled});
        };
        for (size_t t = 0; t < count;) {
            // A triangle with its reverse right behind it: one is kept and both are stepped over.
            if (t + 1 < count && tri.Reversed(t, t + 1)) {
                add(t, 1, true);
                t += 2;
            } else if (t + 3 < count && tri.Reversed(t, t + 2) && tri.Reversed(t + 1, t + 3) &&
                       tri.HalvesOfAFlatQuad(t, t + 1)) {
                add(t, 2, true);
                t += 4;
            } else {
                // With no reverse found, the triangle stays single and the search moves on by one.
                add(t, 1, false);
                t += 1;
            }
        }
    }
    indices->insert(indices->end(), folded.begin(), folded.end());
}

// Indices are local to a group, so the vertices already written are added: after a group of 4
// vertices, index 1 of the next becomes 5. Each group gets a range, even an empty one, so range
// numbers equal the model's group numbers.
void FlattenModel(const ModelData& model, std::vector<GpuVertex>* vertices, std::vector<uint32_t>* indices,
                  std::vector<GroupRange>* groups) {
    vertices->clear();
    indices->clear();
    groups->clear();
    for (const MeshGroup& g : model.groups) {
        const uint32_t base = static_cast<uint32_t>(vertices->size());
        for (const Vertex& v : g.vertices)
            vertices->push_back({v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, v.u, v.v});
        GroupRange range{static_cast<uint32_t>(indices->size()), 0};
        // An index past the group's own vertices is dropped, since it would point into another
        // group or outside the buffer.
        for (uint32_t index : g.indices)
            if (index < g.vertices.size()) indices->push_back(base + index);
        range.count = static_cast<uint32_t>(indices->size()) - range.firstIndex;
        // Only whole triangles count: 7 indices give a count of 6.
        range.count -= range.count % 3;
        groups->push_back(range);
    }
}

// The vertex array and the vertex buffer must be bound already, because each pointer call records
// the buffer bound at that moment. Locations 0, 1 and 2 are position, normal and texture
// coordinates, and the vertex shader has to use the same numbers.
void DescribeGpuVertex() {
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(GpuVertex, u)));
}

const ModelBuffers& ModelBufferCache::Get(const std::shared_ptr<const ModelData>& model) {
    Entry& e = entries_[model.get()];
    size_t groups, vertices, indices;
    Shape(*model, &groups, &vertices, &indices);
    // The key is a bare address that a new model can reuse after the old one is freed; comparing
    // the locked owner tells the two apart.
    const bool same = e.buffers.vao != 0 && e.owner.lock() == model && e.groups == groups &&
                      e.vertices == vertices && e.indices == indices;
    if (same) return e.buffers;
    Release(&e.buffers);
    e.owner = model;
    e.groups = groups;
    e.vertices = vertices;
    e.indices = indices;
    std::vector<GpuVertex> flat;
    std::vector<uint32_t> flatIndices;
    FlattenModel(*model, &flat, &flatIndices, &e.buffers.groups);
    // The ranges written by FlattenModel are the input here, and the folded indices must be
    // appended before the upload below.
    FoldTwoSidedFaces(flat, &flatIndices, e.buffers.groups, &e.buffers.pieces);
    e.buffers.bounds = MeasureModelBounds(*model);
    e.buffers.vertexCount = flat.size();
    glGenVertexArrays(1, &e.buffers.vao);
    glBindVertexArray(e.buffers.vao);
    glGenBuffers(1, &e.buffers.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, e.buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.size() * sizeof(GpuVertex)), flat.data(), GL_STATIC_DRAW);
    DescribeGpuVertex();
    glGenBuffers(1, &e.buffers.indices);
    // The index buffer binding is stored in the vertex array, so it is made while that array is
    // bound and later comes back with it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(flatIndices.size() * sizeof(uint32_t)),
                 flatIndices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return e.buffers;
}

void ModelBufferCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The weak pointer does not keep the model alive; once the last shared owner lets go, the
        // entry is expired and its GL objects can be deleted.
        if (it->second.owner.expired()) {
            Release(&it->second.buffers);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ModelBufferCache::Destroy() {
    // Release comes first because clearing the map alone would lose the GL names without deleting
    // the objects.
    for (auto& [model, entry] : entries_) Release(&entry.buffers);
    entries_.clear();
}

}  // namespace eng::sdlgl
