/*
 * Turns a terrain's height samples into chunk geometry the renderer can upload, and picks the
 * level of detail for a distance. BuildTerrainChunk lays out the full grid of vertices first, then
 * the skirt vertices, then one index list per level that selects from those same vertices. The
 * order matters: skirts copy grid vertices, and the indices need to know where each skirt begins.
 * Nothing is kept between calls, so the same terrain and chunk numbers give the same geometry
 * again.
 */
#include "terrain_chunks.h"

#include <algorithm>
#include <cmath>

#include "world.h"

namespace eng::sdlgl {
namespace {

// The other functions lean on this: two samples each way give at least one cell, positive x and z
// scales can be divided by, and the matching size keeps clamped indices inside heights. The y
// scale may be zero or negative.
bool HasGrid(const TerrainObject& t) {
    return t.map.width >= 2 && t.map.depth >= 2 && t.scale.x > 0 && t.scale.z > 0 &&
           t.map.heights.size() == static_cast<size_t>(t.map.width) * static_cast<size_t>(t.map.depth);
}

// The same product Terrain::GetHeight interpolates between.
float SampleHeight(const TerrainObject& t, int i, int j) {
    i = std::clamp(i, 0, t.map.width - 1);
    j = std::clamp(j, 0, t.map.depth - 1);
    return t.map.heights[static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(t.map.width)] *
           t.scale.y;
}

// Slope from the samples on either side, or from one side at the map's edge, where the divisor
// shrinks from two cells to one. Neighbours are looked up in the whole map, not the chunk, so two
// chunks get the same normal along their shared edge and the lighting shows no seam.
Vector GroundNormal(const TerrainObject& t, int i, int j) {
    const int il = std::max(i - 1, 0), ir = std::min(i + 1, t.map.width - 1);
    const int jl = std::max(j - 1, 0), jr = std::min(j + 1, t.map.depth - 1);
    const float dx = (SampleHeight(t, ir, j) - SampleHeight(t, il, j)) / ((ir - il) * t.scale.x);
    const float dz = (SampleHeight(t, i, jr) - SampleHeight(t, i, jl)) / ((jr - jl) * t.scale.z);
    return Normalized(Vector{-dx, 1, -dz});
}

// Offsets 0, step, 2 step, ... and always the last one.
std::vector<int> LevelLines(int cells, int step) {
    // With 20 cells and step 16 this gives 0, 16, 20. The loop stops short of cells, so the last
    // line is never added twice.
    std::vector<int> lines;
    for (int k = 0; k < cells; k += step) lines.push_back(k);
    lines.push_back(cells);
    return lines;
}

// Along one edge of a chunk (a row, or a column when vertical), the largest
// difference in height between any two levels of detail at any sample: each
// level joins its own lines with straight segments, so that is where the
// ground of two neighbours drawn at different levels can part.
float WidestCrack(const TerrainObject& t, const TerrainChunkGeometry& g, bool vertical, int at) {
    const int cells = vertical ? g.cellsZ : g.cellsX;
    auto height = [&](int k) {
        return vertical ? SampleHeight(t, g.firstCellX + at, g.firstCellZ + k)
                        : SampleHeight(t, g.firstCellX + k, g.firstCellZ + at);
    };
    float widest = 0;
    for (int k = 0; k <= cells; ++k) {
        float low = height(k), high = low;
        for (int level = 1; level < kTerrainLevels; ++level) {
            const int step = 1 << level;
            const int before = k / step * step, after = std::min(before + step, cells);
            // For k = 19 of 20 cells at step 16, before is 16, after is 20 and f is 3/4. When k is
            // the last sample and a multiple of step, before and after coincide, and f = 0 avoids
            // dividing by zero.
            const float f = after > before ? static_cast<float>(k - before) / static_cast<float>(after - before) : 0;
            const float y = height(before) + (height(after) - height(before)) * f;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        widest = std::max(widest, high - low);
    }
    return widest;
}

}  // namespace

// Rounded up, so leftover cells get a narrower chunk: 66 samples make 65 cells and (65 + 31) / 32
// = 3 chunks, the last one cell wide.
int ChunksAlongX(const TerrainObject& t) { return HasGrid(t) ? (t.map.width - 1 + kChunkCells - 1) / kChunkCells : 0; }
int ChunksAlongZ(const TerrainObject& t) { return HasGrid(t) ? (t.map.depth - 1 + kChunkCells - 1) / kChunkCells : 0; }

// The reach doubles with each level: 2, 4, 8 and 16 chunk sizes. A chunk 5 sizes away fails 2 and
// 4, passes 8 and gets level 2; from 16 on it is the coarsest.
int TerrainLevelFor(float distance, float chunkSize) {
    float reach = 2 * chunkSize;
    for (int level = 0; level < kTerrainLevels - 1; ++level, reach *= 2)
        if (distance < reach) return level;
    return kTerrainLevels - 1;
}

TerrainChunkGeometry BuildTerrainChunk(const TerrainObject& t, int chunkX, int chunkZ) {
    TerrainChunkGeometry g;
    if (!HasGrid(t)) return g;
    g.firstCellX = chunkX * kChunkCells;
    g.firstCellZ = chunkZ * kChunkCells;
    g.cellsX = std::min(kChunkCells, t.map.width - 1 - g.firstCellX);
    g.cellsZ = std::min(kChunkCells, t.map.depth - 1 - g.firstCellZ);
    // A chunk number past the map's end leaves no cells; the result then has no indices, which the
    // renderer takes as empty.
    if (g.cellsX <= 0 || g.cellsZ <= 0) return g;
    const int columns = g.cellsX + 1, rows = g.cellsZ + 1;

    float lowest = 1e30f, highest = -1e30f;
    g.vertices.reserve(static_cast<size_t>(columns * rows + 2 * (columns + rows)));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const int i = g.firstCellX + c, j = g.firstCellZ + r;
            const float y = SampleHeight(t, i, j);
            lowest = std::min(lowest, y);
            highest = std::max(highest, y);
            const Vector n = GroundNormal(t, i, j);
            // Texture coordinates count cells from the map's corner, not the chunk's, so the
            // pattern runs on across chunk borders.
            g.vertices.push_back({i * t.scale.x, y, j * t.scale.z, n.x, n.y, n.z,
                                  static_cast<float>(i) / kChunkCells * t.textureScaleU,
                                  static_cast<float>(j) / kChunkCells * t.textureScaleV});
        }
    auto gridIndex = [columns](int c, int r) { return static_cast<TerrainIndex>(r * columns + c); };

    // Skirts along the edges that meet another chunk; a chunk at the map's
    // edge shows no wall there. A skirt hangs just as far as the widest crack
    // two levels of detail can open along its edge, so it costs next to
    // nothing to draw.
    struct Edge {
        bool vertical;  // runs along z (a column) rather than along x (a row)
        int at;         // the row or column it lies on
        bool inner;
        TerrainIndex firstSkirt = 0;
    };
    std::array<Edge, 4> edges{{{false, 0, g.firstCellZ > 0},
                               {false, g.cellsZ, g.firstCellZ + g.cellsZ < t.map.depth - 1},
                               {true, 0, g.firstCellX > 0},
                               {true, g.cellsX, g.firstCellX + g.cellsX < t.map.width - 1}}};
    float skirtDepth = 0;
    for (const Edge& e : edges)
        if (e.inner) skirtDepth = std::max(skirtDepth, WidestCrack(t, g, e.vertical, e.at));
    // One depth, from the widest crack of the inner edges, serves the whole chunk. The margin
    // keeps a skirt hanging even where no crack was found.
    skirtDepth += std::max(1.0f, std::fabs(t.scale.y));
    for (Edge& e : edges) {
        if (!e.inner) continue;
        // One skirt vertex per full-detail sample, in edge order, so firstSkirt + k lies right
        // below sample k at any level.
        e.firstSkirt = static_cast<TerrainIndex>(g.vertices.size());
        const int length = e.vertical ? rows : columns;
        for (int k = 0; k < length; ++k) {
            GpuVertex v = g.vertices[e.vertical ? gridIndex(e.at, k) : gridIndex(k, e.at)];
            v.y -= skirtDepth;
            g.vertices.push_back(v);
        }
    }

    for (int level = 0; level < kTerrainLevels; ++level) {
        const int step = 1 << level;
        const std::vector<int> cols = LevelLines(g.cellsX, step), rowLines = LevelLines(g.cellsZ, step);
        g.levels[static_cast<size_t>(level)].first = static_cast<uint32_t>(g.indices.size());
        for (size_t b = 0; b + 1 < rowLines.size(); ++b)
            for (size_t a = 0; a + 1 < cols.size(); ++a) {
                const TerrainIndex v00 = gridIndex(cols[a], rowLines[b]), v10 = gridIndex(cols[a + 1], rowLines[b]);
                const TerrainIndex v01 = gridIndex(cols[a], rowLines[b + 1]), v11 = gridIndex(cols[a + 1], rowLines[b + 1]);
                // Both triangles wind the same way, which the renderer's back-face culling depends
                // on.
                g.indices.insert(g.indices.end(), {v00, v10, v11, v00, v11, v01});
            }
        for (const Edge& e : edges) {
            if (!e.inner) continue;
            const std::vector<int>& along = e.vertical ? rowLines : cols;
            for (size_t k = 0; k + 1 < along.size(); ++k) {
                const TerrainIndex a = e.vertical ? gridIndex(e.at, along[k]) : gridIndex(along[k], e.at);
                const TerrainIndex b = e.vertical ? gridIndex(e.at, along[k + 1]) : gridIndex(along[k + 1], e.at);
                const auto a2 = static_cast<TerrainIndex>(e.firstSkirt + along[k]);
                const auto b2 = static_cast<TerrainIndex>(e.firstSkirt + along[k + 1]);
                // Two triangles, then the same two reversed, so culling never removes the skirt
                // from either side.
                g.indices.insert(g.indices.end(), {a, b, a2, a2, b, b2, a, a2, b, a2, b2, b});
            }
        }
        // The count takes in the skirts: a full chunk with four inner edges has 32 * 32 * 6 + 4 *
        // 32 * 12 = 7680 indices at level 0.
        g.levels[static_cast<size_t>(level)].count =
            static_cast<uint32_t>(g.indices.size()) - g.levels[static_cast<size_t>(level)].first;
    }
    // The floor is lowered by the skirt depth so that the box used for culling and distance holds
    // the skirts too.
    g.boundsMin = {g.firstCellX * t.scale.x, lowest - skirtDepth, g.firstCellZ * t.scale.z};
    g.boundsMax = {(g.firstCellX + g.cellsX) * t.scale.x, highest, (g.firstCellZ + g.cellsZ) * t.scale.z};
    return g;
}

}  // namespace eng::sdlgl
