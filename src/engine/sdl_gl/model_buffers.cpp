#include "model_buffers.h"

#include <cstddef>

#include "model.h"

namespace eng::sdlgl {
namespace {

void Release(ModelBuffers* b) {
    if (b->vao != 0) glDeleteVertexArrays(1, &b->vao);
    if (b->vertices != 0) glDeleteBuffers(1, &b->vertices);
    if (b->indices != 0) glDeleteBuffers(1, &b->indices);
    *b = ModelBuffers();
}

void Shape(const ModelData& model, size_t* groups, size_t* vertices, size_t* indices) {
    *groups = model.groups.size();
    *vertices = *indices = 0;
    for (const MeshGroup& g : model.groups) {
        *vertices += g.vertices.size();
        *indices += g.indices.size();
    }
}

}  // namespace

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
        for (uint32_t index : g.indices)
            if (index < g.vertices.size()) indices->push_back(base + index);
        range.count = static_cast<uint32_t>(indices->size()) - range.firstIndex;
        range.count -= range.count % 3;
        groups->push_back(range);
    }
}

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
    e.buffers.bounds = MeasureModelBounds(*model);
    e.buffers.vertexCount = flat.size();
    glGenVertexArrays(1, &e.buffers.vao);
    glBindVertexArray(e.buffers.vao);
    glGenBuffers(1, &e.buffers.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, e.buffers.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat.size() * sizeof(GpuVertex)), flat.data(), GL_STATIC_DRAW);
    DescribeGpuVertex();
    glGenBuffers(1, &e.buffers.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.buffers.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(flatIndices.size() * sizeof(uint32_t)),
                 flatIndices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    return e.buffers;
}

void ModelBufferCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(&it->second.buffers);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void ModelBufferCache::Destroy() {
    for (auto& [model, entry] : entries_) Release(&entry.buffers);
    entries_.clear();
}

}  // namespace eng::sdlgl
