// The terrain as the display draws it: square chunks of kChunkCells x
// kChunkCells grid cells, each with its vertices at full detail and index
// lists for every level of detail. Level L uses every 2^L-th sample (and the
// chunk's last row and column), and every cell of any level is split along
// the diagonal from its (i, j) corner to its (i+1, j+1) corner, the split
// Terrain::GetHeight answers on: at level 0, near the camera, the drawn
// ground is exactly the ground the rider rides on. Coarser levels are used
// farther away; skirts hanging from chunk edges inside the map hide the gaps
// where chunks of two levels meet.
//
// The texture repeats Terrain::SetTextureScale times across each chunk.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "math3d.h"

namespace eng {
struct TerrainObject;
}

namespace eng::sdlgl {

constexpr int kChunkCells = 32;
constexpr int kTerrainLevels = 5;  // steps 1, 2, 4, 8, 16

// The vertex layout of everything the 3D pass draws.
struct GpuVertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
};

// A chunk's vertices: its grid and a skirt along each edge.
constexpr int kMostChunkVertices = (kChunkCells + 1) * (kChunkCells + 1) + 4 * (kChunkCells + 1);
// Indices within one chunk; two bytes each hold the driver's copy of the
// index lists at half the size.
using TerrainIndex = uint16_t;
static_assert(kMostChunkVertices <= 65536, "a chunk's vertices must be numbered in a TerrainIndex");

struct TerrainChunkGeometry {
    int firstCellX = 0, firstCellZ = 0, cellsX = 0, cellsZ = 0;
    std::vector<GpuVertex> vertices;
    std::vector<TerrainIndex> indices;  // every level, one after the other
    struct Range {
        uint32_t first = 0, count = 0;  // into indices
    };
    std::array<Range, kTerrainLevels> levels{};
    Vector boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
};

// Chunks along x and z of a terrain (0 when it has no grid).
int ChunksAlongX(const TerrainObject& terrain);
int ChunksAlongZ(const TerrainObject& terrain);
TerrainChunkGeometry BuildTerrainChunk(const TerrainObject& terrain, int chunkX, int chunkZ);

// The level of detail for a chunk whose nearest point is `distance` world
// units from the camera; `chunkSize` is the chunk's width in world units.
int TerrainLevelFor(float distance, float chunkSize);

}  // namespace eng::sdlgl
