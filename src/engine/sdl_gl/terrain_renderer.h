// The GPU side of the terrain: its chunks (terrain_chunks.h) uploaded while
// they are within reach of the view (the far plane and two chunks more) and
// drawn each frame at the level of detail their distance from the camera
// asks for, chunks outside the view left out. A chunk's
// vertices are kept in 12 bytes: the height as it is, the normal in ten bits
// a component, and the cell within the chunk, which the program turns into
// the place along x and z (the chunk's groundCells) and the texture
// coordinates (its uvTransform).
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "scene_view.h"
#include "engine.h"
#include "terrain_chunks.h"

namespace eng {
struct TerrainObject;
}

namespace eng::sdlgl {

class TerrainRenderer {
public:
    TerrainRenderer() = default;
    TerrainRenderer(const TerrainRenderer&) = delete;
    TerrainRenderer& operator=(const TerrainRenderer&) = delete;
    ~TerrainRenderer() { Destroy(); }

    struct Drawn {
        int64_t triangles = 0, drawCalls = 0;
    };
    // Draws with the program, texture and material already set;
    // `uvTransform` and `groundCells` are the program's uniforms for the
    // texture coordinates and the place of the cells.
    Drawn Draw(Handle handle, const TerrainObject& terrain, const SceneView& view, GLint uvTransform,
               GLint groundCells);
    void Destroy();

private:
    struct IndicesHash {
        size_t operator()(const std::vector<TerrainIndex>& indices) const;
    };
    struct Chunk {
        // Uploaded while within reach of the view, 0 otherwise; the vertex
        // array holds one of the terrain's shared index lists.
        GLuint vao = 0, vertices = 0;
        std::array<TerrainChunkGeometry::Range, kTerrainLevels> levels{};
        int chunkX = 0, chunkZ = 0, firstCellX = 0, firstCellZ = 0;
        bool empty = true;  // no cells: nothing to draw
        Vector boundsMin{0, 0, 0}, boundsMax{0, 0, 0};
    };
    struct Built {
        const float* heights = nullptr;
        size_t samples = 0;
        double fingerprint = 0;
        int width = 0, depth = 0;
        Vector scale{0, 0, 0};
        float textureScaleU = 0, textureScaleV = 0;
        int chunksX = 0, chunksZ = 0;
        std::vector<Chunk> chunks;
        // Every chunk of one shape and the same inner edges has the same
        // index lists: one buffer each, by their contents.
        std::unordered_map<std::vector<TerrainIndex>, GLuint, IndicesHash> indexBuffers;
        int64_t lastUsedFrame = 0;
    };
    void Build(const TerrainObject& terrain, Built* built);
    static void Upload(const TerrainObject& terrain, Built* built, Chunk* chunk);
    static void LetGo(Chunk* chunk);
    static void Release(Built* built);

    std::unordered_map<uint64_t, Built> terrains_;  // by the terrain's handle
    int64_t frame_ = 0;
    std::vector<std::pair<float, const Chunk*>> visible_;
};

}  // namespace eng::sdlgl
