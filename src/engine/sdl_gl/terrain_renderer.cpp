#include "terrain_renderer.h"

#include <algorithm>
#include <cmath>

#include "model_buffers.h"
#include "world.h"

namespace eng::sdlgl {
namespace {

float DistanceToBox(Vector p, Vector lo, Vector hi) {
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A few samples spread over the map: a map loaded anew into the same memory
// is told apart from the one drawn before.
double Fingerprint(const TerrainObject& t) {
    double sum = 0;
    const size_t n = t.map.heights.size();
    for (size_t k = 0; k < 64 && n > 0; ++k) sum += t.map.heights[k * (n - 1) / 63] * static_cast<double>(k + 1);
    return sum;
}

bool SameSource(const TerrainObject& t, const auto& built) {
    return built.heights == t.map.heights.data() && built.fingerprint == Fingerprint(t) && built.samples == t.map.heights.size() &&
           built.width == t.map.width && built.depth == t.map.depth && built.scale.x == t.scale.x &&
           built.scale.y == t.scale.y && built.scale.z == t.scale.z && built.textureScaleU == t.textureScaleU &&
           built.textureScaleV == t.textureScaleV;
}

}  // namespace

void TerrainRenderer::Release(Built* built) {
    for (Chunk& c : built->chunks) {
        if (c.vao != 0) glDeleteVertexArrays(1, &c.vao);
        if (c.vertices != 0) glDeleteBuffers(1, &c.vertices);
    }
    built->chunks.clear();
    for (const auto& [indices, buffer] : built->indexBuffers) glDeleteBuffers(1, &buffer);
    built->indexBuffers.clear();
}

size_t TerrainRenderer::IndicesHash::operator()(const std::vector<TerrainIndex>& indices) const {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (TerrainIndex i : indices) h = (h ^ i) * 1099511628211ull;
    return static_cast<size_t>(h);
}

void TerrainRenderer::Build(const TerrainObject& t, Built* built) {
    Release(built);
    built->heights = t.map.heights.data();
    built->samples = t.map.heights.size();
    built->fingerprint = Fingerprint(t);
    built->width = t.map.width;
    built->depth = t.map.depth;
    built->scale = t.scale;
    built->textureScaleU = t.textureScaleU;
    built->textureScaleV = t.textureScaleV;
    built->chunksX = ChunksAlongX(t);
    built->chunksZ = ChunksAlongZ(t);
    built->chunks.resize(static_cast<size_t>(built->chunksX) * static_cast<size_t>(built->chunksZ));
    for (int cz = 0; cz < built->chunksZ; ++cz)
        for (int cx = 0; cx < built->chunksX; ++cx) {
            const TerrainChunkGeometry g = BuildTerrainChunk(t, cx, cz);
            Chunk& c = built->chunks[static_cast<size_t>(cz) * static_cast<size_t>(built->chunksX) + static_cast<size_t>(cx)];
            c.levels = g.levels;
            c.boundsMin = g.boundsMin;
            c.boundsMax = g.boundsMax;
            if (g.indices.empty()) continue;
            glGenVertexArrays(1, &c.vao);
            glBindVertexArray(c.vao);
            glGenBuffers(1, &c.vertices);
            glBindBuffer(GL_ARRAY_BUFFER, c.vertices);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.vertices.size() * sizeof(GpuVertex)),
                         g.vertices.data(), GL_STATIC_DRAW);
            DescribeGpuVertex();
            // Chunks of one shape and the same neighbours share their index lists.
            auto [shared, added] = built->indexBuffers.try_emplace(g.indices, 0);
            if (added) {
                glGenBuffers(1, &shared->second);
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared->second);
                glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                             static_cast<GLsizeiptr>(g.indices.size() * sizeof(TerrainIndex)), g.indices.data(),
                             GL_STATIC_DRAW);
            } else {
                glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared->second);
            }
        }
    glBindVertexArray(0);
}

TerrainRenderer::Drawn TerrainRenderer::Draw(Handle handle, const TerrainObject& t, const SceneView& view) {
    ++frame_;
    Built& built = terrains_[(static_cast<uint64_t>(handle.generation) << 32) | handle.index];
    if (!SameSource(t, built) || (built.chunks.empty() && ChunksAlongX(t) > 0)) Build(t, &built);
    built.lastUsedFrame = frame_;
    // Terrains not drawn for a while (a level left behind) give their memory back.
    for (auto it = terrains_.begin(); it != terrains_.end();) {
        if (frame_ - it->second.lastUsedFrame > 600) {
            Release(&it->second);
            it = terrains_.erase(it);
        } else {
            ++it;
        }
    }
    const float chunkSize = kChunkCells * std::max(t.scale.x, t.scale.z);
    // Nearest first, so that hidden ground farther off is rejected before it is shaded.
    visible_.clear();
    for (const Chunk& c : built.chunks) {
        if (c.vao == 0) continue;
        const float distance = DistanceToBox(view.eye, c.boundsMin, c.boundsMax);
        if (distance > view.farPlane || !view.SeesBox(c.boundsMin, c.boundsMax)) continue;
        visible_.push_back({distance, &c});
    }
    std::sort(visible_.begin(), visible_.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Drawn drawn;
    // Ground seen from below is never seen at all: the far sides of ridges
    // cost nothing. The skirts face both ways. A terrain scaled upside down
    // turns its faces round.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(t.scale.y < 0 ? GL_CW : GL_CCW);
    for (const auto& [distance, chunk] : visible_) {
        const Chunk& c = *chunk;
        const TerrainChunkGeometry::Range& range = c.levels[static_cast<size_t>(TerrainLevelFor(distance, chunkSize))];
        glBindVertexArray(c.vao);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(TerrainIndex)));
        drawn.triangles += range.count / 3;
        ++drawn.drawCalls;
    }
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    return drawn;
}

void TerrainRenderer::Destroy() {
    for (auto& [terrain, built] : terrains_) Release(&built);
    terrains_.clear();
}

}  // namespace eng::sdlgl
