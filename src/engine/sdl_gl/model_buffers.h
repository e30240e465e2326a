// GPU copies of the models the world draws (shared by every duplicate of a
// mesh or actor), and the scratch buffer that skinned poses, billboards and
// the sky stream through each frame.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "bounds.h"
#include "terrain_chunks.h"

namespace eng {
struct ModelData;
}

namespace eng::sdlgl {

struct GroupRange {
    uint32_t firstIndex = 0, count = 0;
};

// A stretch of one group's triangles that a mesh draws with one state. A
// doubled piece holds one triangle for each two-sided face of the model: the
// face and its reverse (the same corners in the other winding, drawn right
// after it, or a flat quad and its reverse right after the quad), which the
// display draws without culling at one depth; drawn once with the pair's
// shading, each triangle stands for both.
struct GroupPiece {
    uint32_t group = 0, firstIndex = 0, count = 0;
    bool doubled = false;
};

struct ModelBuffers {
    GLuint vao = 0, vertices = 0, indices = 0;
    std::vector<GroupRange> groups;  // as the model has them (actors draw these)
    std::vector<GroupPiece> pieces;  // the groups in order, two-sided faces folded (meshes draw these)
    size_t vertexCount = 0;
    ModelBounds bounds;  // where the model's vertices are, for culling
};

// The model's vertices in the order ModelBuffers keeps them (all groups one
// after the other), and the matching index list.
void FlattenModel(const ModelData& model, std::vector<GpuVertex>* vertices, std::vector<uint32_t>* indices,
                  std::vector<GroupRange>* groups);

// Splits each group of a flattened model into pieces in draw order, folding
// every two-sided face to one doubled triangle: the doubled pieces' indices
// are appended to `indices`.
void FoldTwoSidedFaces(const std::vector<GpuVertex>& vertices, std::vector<uint32_t>* indices,
                       const std::vector<GroupRange>& groups, std::vector<GroupPiece>* pieces);

// Points attributes 0..2 of the bound VAO at the bound array buffer.
void DescribeGpuVertex();

class ModelBufferCache {
public:
    ModelBufferCache() = default;
    ModelBufferCache(const ModelBufferCache&) = delete;
    ModelBufferCache& operator=(const ModelBufferCache&) = delete;
    ~ModelBufferCache() { Destroy(); }

    // Buffers for the model as it is now (built again when it changed).
    const ModelBuffers& Get(const std::shared_ptr<const ModelData>& model);
    // Drops the buffers of models nobody holds any more.
    void Sweep();
    void Destroy();

private:
    struct Entry {
        std::weak_ptr<const ModelData> owner;
        size_t groups = 0, vertices = 0, indices = 0;
        ModelBuffers buffers;
    };
    std::unordered_map<const ModelData*, Entry> entries_;
};

}  // namespace eng::sdlgl
