#include "terrain_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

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

// A chunk's vertex as the display keeps it: its place along x and z is its
// cell (the program works it out as the grid does), so only the height is
// kept as it is.
struct PackedVertex {
    float y;
    uint32_t normal;             // 10 bits a component, signed, x lowest
    uint16_t cellX, cellZ;       // within the chunk
};
static_assert(sizeof(PackedVertex) == 12);

uint32_t PackNormal(float x, float y, float z) {
    auto bits = [](float c) {
        const int v = static_cast<int>(std::lround(std::clamp(c, -1.0f, 1.0f) * 511.0f));
        return static_cast<uint32_t>(v) & 0x3FFu;
    };
    return bits(x) | (bits(y) << 10) | (bits(z) << 20);
}

std::vector<PackedVertex> Pack(const TerrainChunkGeometry& g, const TerrainObject& t) {
    std::vector<PackedVertex> packed;
    packed.reserve(g.vertices.size());
    for (const GpuVertex& v : g.vertices) {
        // Every vertex lies on a grid line: its cell is its position over the cell size.
        const long i = std::lround(v.x / t.scale.x) - g.firstCellX, j = std::lround(v.z / t.scale.z) - g.firstCellZ;
        packed.push_back({v.y, PackNormal(v.nx, v.ny, v.nz), static_cast<uint16_t>(i), static_cast<uint16_t>(j)});
    }
    return packed;
}

void DescribePackedVertex() {
    const GLsizei stride = sizeof(PackedVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(PackedVertex, y)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_UNSIGNED_SHORT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(PackedVertex, cellX)));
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
            c.chunkX = cx;
            c.chunkZ = cz;
            c.firstCellX = g.firstCellX;
            c.firstCellZ = g.firstCellZ;
            c.boundsMin = g.boundsMin;
            c.boundsMax = g.boundsMax;
            c.empty = g.indices.empty();
        }
}

void TerrainRenderer::Upload(const TerrainObject& t, Built* built, Chunk* c) {
    const TerrainChunkGeometry g = BuildTerrainChunk(t, c->chunkX, c->chunkZ);
    glGenVertexArrays(1, &c->vao);
    glBindVertexArray(c->vao);
    glGenBuffers(1, &c->vertices);
    glBindBuffer(GL_ARRAY_BUFFER, c->vertices);
    const std::vector<PackedVertex> packed = Pack(g, t);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)), packed.data(),
                 GL_STATIC_DRAW);
    DescribePackedVertex();
    // Chunks of one shape and the same neighbours share their index lists.
    auto [shared, added] = built->indexBuffers.try_emplace(g.indices, 0);
    if (added) {
        glGenBuffers(1, &shared->second);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared->second);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.indices.size() * sizeof(TerrainIndex)),
                     g.indices.data(), GL_STATIC_DRAW);
    } else {
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shared->second);
    }
    glBindVertexArray(0);
}

void TerrainRenderer::LetGo(Chunk* c) {
    glDeleteVertexArrays(1, &c->vao);
    glDeleteBuffers(1, &c->vertices);
    c->vao = c->vertices = 0;
}

TerrainRenderer::Drawn TerrainRenderer::Draw(Handle handle, const TerrainObject& t, const SceneView& view,
                                              GLint uvTransform, GLint groundCells) {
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
    // The display holds the chunks within reach of the view, whichever way it
    // looks (a turn of the camera uploads nothing), and lets go of those well
    // beyond it: a long course is mostly out of reach.
    const float keep = view.farPlane + 2 * chunkSize;
    visible_.clear();
    for (Chunk& c : built.chunks) {
        if (c.empty) continue;
        const float distance = DistanceToBox(view.eye, c.boundsMin, c.boundsMax);
        if (distance > keep) {
            if (c.vao != 0) LetGo(&c);
            continue;
        }
        if (distance > view.farPlane) continue;
        if (c.vao == 0) Upload(t, &built, &c);
        if (!view.SeesBox(c.boundsMin, c.boundsMax)) continue;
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
        // The texture repeats textureScale times across each chunk of kChunkCells cells.
        const float perCellU = t.textureScaleU / kChunkCells, perCellV = t.textureScaleV / kChunkCells;
        glUniform4f(uvTransform, perCellU, perCellV, static_cast<float>(c.firstCellX) * perCellU,
                    static_cast<float>(c.firstCellZ) * perCellV);
        glUniform4f(groundCells, t.scale.x, t.scale.z, static_cast<float>(c.firstCellX),
                    static_cast<float>(c.firstCellZ));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.count), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(range.first) * sizeof(TerrainIndex)));
        drawn.triangles += range.count / 3;
        ++drawn.drawCalls;
    }
    glBindVertexArray(0);
    glUniform4f(uvTransform, 1, 1, 0, 0);
    glUniform4f(groundCells, 0, 0, 0, 0);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    return drawn;
}

void TerrainRenderer::Destroy() {
    for (auto& [terrain, built] : terrains_) Release(&built);
    terrains_.clear();
}

}  // namespace eng::sdlgl
