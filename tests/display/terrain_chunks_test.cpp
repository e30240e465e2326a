// The drawn terrain is the ground the rider rides on: at full detail the
// chunk triangles are exactly Terrain::GetHeight's, and every level covers
// the whole chunk without holes or overlaps.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine.h"
#include "sdl_gl/terrain_chunks.h"
#include "world.h"

namespace {

using eng::sdlgl::BuildTerrainChunk;
using eng::sdlgl::GpuVertex;
using eng::sdlgl::kChunkCells;
using eng::sdlgl::kTerrainLevels;
using eng::sdlgl::TerrainChunkGeometry;

class TerrainChunks : public ::testing::Test {
protected:
    void SetUp() override {
        // 70 x 45 samples: the last chunks along both axes are partial.
        terrain_ = Terrain::Create();
        eng::TerrainObject& t = eng::TheWorld().terrains.Get(terrain_.handle(), "test");
        t.map.width = 70;
        t.map.depth = 45;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> height(0, 30);
        for (int k = 0; k < 70 * 45; ++k) t.map.heights.push_back(height(random));
        t.scale = {18, 20, 18};
        t.textureScaleU = t.textureScaleV = 16;
    }
    void TearDown() override { eng::ResetForTests(); }
    const eng::TerrainObject& Object() const { return eng::TheWorld().terrains.Get(terrain_.handle(), "test"); }

    Terrain terrain_;
};

// Height of the level-0 triangle of the chunk that holds (x, z), or NaN.
double DrawnHeight(const TerrainChunkGeometry& g, double x, double z) {
    const auto& range = g.levels[0];
    for (uint32_t k = range.first; k + 2 < range.first + range.count; k += 3) {
        const GpuVertex& a = g.vertices[g.indices[k]];
        const GpuVertex& b = g.vertices[g.indices[k + 1]];
        const GpuVertex& c = g.vertices[g.indices[k + 2]];
        const double d = (b.z - c.z) * (a.x - c.x) + (c.x - b.x) * (a.z - c.z);
        if (std::fabs(d) < 1e-9) continue;  // a skirt, seen from above
        const double l1 = ((b.z - c.z) * (x - c.x) + (c.x - b.x) * (z - c.z)) / d;
        const double l2 = ((c.z - a.z) * (x - c.x) + (a.x - c.x) * (z - c.z)) / d;
        const double l3 = 1 - l1 - l2;
        if (l1 >= -1e-6 && l2 >= -1e-6 && l3 >= -1e-6) return l1 * a.y + l2 * b.y + l3 * c.y;
    }
    return std::nan("");
}

TEST_F(TerrainChunks, FullDetailTrianglesAreTheGroundGetHeightAnswersOn) {
    const eng::TerrainObject& t = Object();
    ASSERT_EQ(eng::sdlgl::ChunksAlongX(t), 3);
    ASSERT_EQ(eng::sdlgl::ChunksAlongZ(t), 2);
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(0, 69 * 18), along(0, 44 * 18);
    for (int n = 0; n < 400; ++n) {
        const float x = across(random), z = along(random);
        const int cx = std::min(static_cast<int>(x / 18) / kChunkCells, 2);
        const int cz = std::min(static_cast<int>(z / 18) / kChunkCells, 1);
        const TerrainChunkGeometry g = BuildTerrainChunk(t, cx, cz);
        ASSERT_NEAR(DrawnHeight(g, x, z), terrain_.GetHeight(x, z), 1e-3) << "at " << x << ", " << z;
    }
}

TEST_F(TerrainChunks, EveryLevelCoversItsChunkOnceAndSkirtsOnlyInnerEdges) {
    const eng::TerrainObject& t = Object();
    for (int cz = 0; cz < 2; ++cz)
        for (int cx = 0; cx < 3; ++cx) {
            const TerrainChunkGeometry g = BuildTerrainChunk(t, cx, cz);
            const double area = g.cellsX * 18.0 * g.cellsZ * 18.0;
            for (int level = 0; level < kTerrainLevels; ++level) {
                SCOPED_TRACE(::testing::Message() << "chunk " << cx << "," << cz << " level " << level);
                double covered = 0;
                int skirts = 0;
                const auto& range = g.levels[static_cast<size_t>(level)];
                for (uint32_t k = range.first; k + 2 < range.first + range.count; k += 3) {
                    const GpuVertex& a = g.vertices[g.indices[k]];
                    const GpuVertex& b = g.vertices[g.indices[k + 1]];
                    const GpuVertex& c = g.vertices[g.indices[k + 2]];
                    const double flat = ((b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z)) / 2;
                    if (std::fabs(flat) < 1e-6) {
                        ++skirts;
                        continue;
                    }
                    covered += std::fabs(flat);
                }
                EXPECT_NEAR(covered, area, 1e-3 * area);
                const int innerEdges = (cx > 0) + (cx < 2) + (cz > 0) + (cz < 1);
                EXPECT_EQ(skirts > 0, innerEdges > 0);
            }
            // Full detail has two triangles per cell; coarser levels fewer.
            EXPECT_GE(g.levels[0].count / 3, static_cast<uint32_t>(2 * g.cellsX * g.cellsZ));
            EXPECT_LT(g.levels[2].count, g.levels[0].count / 4);
        }
}

TEST_F(TerrainChunks, TheTextureRepeatsItsScalePerChunkAndTheLevelFollowsDistance) {
    const TerrainChunkGeometry g = BuildTerrainChunk(Object(), 1, 0);
    const GpuVertex& first = g.vertices.front();
    EXPECT_FLOAT_EQ(first.u, 16.0f);  // cell 32 is one chunk in
    EXPECT_FLOAT_EQ(g.vertices[kChunkCells].u - first.u, 16.0f);
    EXPECT_EQ(eng::sdlgl::TerrainLevelFor(0, 576), 0);
    EXPECT_EQ(eng::sdlgl::TerrainLevelFor(1151, 576), 0);
    EXPECT_EQ(eng::sdlgl::TerrainLevelFor(1153, 576), 1);
    EXPECT_EQ(eng::sdlgl::TerrainLevelFor(1e9f, 576), kTerrainLevels - 1);
}

}  // namespace
