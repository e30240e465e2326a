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

// The index lists are two bytes an index: the fullest chunk, with skirts on
// all four edges, must number every vertex it has within them.
TEST_F(TerrainChunks, AChunkWithFourSkirtsNumbersAllItsVerticesInItsIndexType) {
    eng::TerrainObject& t = eng::TheWorld().terrains.Get(terrain_.handle(), "test");
    t.map.width = t.map.depth = 3 * kChunkCells + 1;
    t.map.heights.assign(static_cast<size_t>(t.map.width) * static_cast<size_t>(t.map.depth), 0.0f);
    for (size_t k = 0; k < t.map.heights.size(); ++k) t.map.heights[k] = static_cast<float>(k % 13);
    const TerrainChunkGeometry g = BuildTerrainChunk(t, 1, 1);
    EXPECT_EQ(g.vertices.size(), static_cast<size_t>(eng::sdlgl::kMostChunkVertices));
    const auto& last = g.levels[kTerrainLevels - 1];
    ASSERT_EQ(g.indices.size(), static_cast<size_t>(last.first + last.count));
    for (eng::sdlgl::TerrainIndex index : g.indices) ASSERT_LT(index, g.vertices.size());
}

// Where the skirt hanging from one chunk's edge at `level` reaches, top and
// bottom, at distance `along` down that edge (z for a column, x for a row).
// A skirt quad is two triangles; each end of each gives its highest and
// lowest corner, and together they name all four corners.
struct SkirtSpan {
    double top = NAN, bottom = NAN;
};
SkirtSpan SkirtAt(const TerrainChunkGeometry& g, int level, bool column, double edgeAt, double along) {
    const auto across = [column](const GpuVertex& p) { return double(column ? p.x : p.z); };
    const auto down = [column](const GpuVertex& p) { return double(column ? p.z : p.x); };
    SkirtSpan span;
    const auto& range = g.levels[static_cast<size_t>(level)];
    for (uint32_t k = range.first; k + 2 < range.first + range.count; k += 3) {
        const GpuVertex* v[3] = {&g.vertices[g.indices[k]], &g.vertices[g.indices[k + 1]], &g.vertices[g.indices[k + 2]]};
        bool onEdge = true;
        double lo = 1e30, hi = -1e30;
        for (const GpuVertex* p : v) {
            onEdge = onEdge && std::fabs(across(*p) - edgeAt) < 1e-3;
            lo = std::min(lo, down(*p));
            hi = std::max(hi, down(*p));
        }
        if (!onEdge || hi - lo < 1e-6 || along < lo - 1e-6 || along > hi + 1e-6) continue;
        double topLo = -1e30, topHi = -1e30, bottomLo = 1e30, bottomHi = 1e30;
        for (const GpuVertex* p : v) {
            const bool atLo = std::fabs(down(*p) - lo) < 1e-6;
            (atLo ? topLo : topHi) = std::max(atLo ? topLo : topHi, double(p->y));
            (atLo ? bottomLo : bottomHi) = std::min(atLo ? bottomLo : bottomHi, double(p->y));
        }
        const double f = (along - lo) / (hi - lo);
        const double top = topLo + (topHi - topLo) * f, bottom = bottomLo + (bottomHi - bottomLo) * f;
        span.top = std::isnan(span.top) ? top : std::max(span.top, top);
        span.bottom = std::isnan(span.bottom) ? bottom : std::min(span.bottom, bottom);
    }
    return span;
}

TEST_F(TerrainChunks, SkirtsCloseEveryCrackBetweenNeighboursAtAnyTwoLevels) {
    const eng::TerrainObject& t = Object();
    // Chunk (0,0) meets (1,0) along the column x = 32 cells and (0,1) along the row z = 32 cells.
    const TerrainChunkGeometry a = BuildTerrainChunk(t, 0, 0), right = BuildTerrainChunk(t, 1, 0),
                               below = BuildTerrainChunk(t, 0, 1);
    for (const auto& [neighbour, column] : {std::pair{&right, true}, std::pair{&below, false}}) {
        const double edge = kChunkCells * 18.0;
        const int cells = column ? a.cellsZ : a.cellsX;
        for (int la = 0; la < kTerrainLevels; ++la)
            for (int lb = 0; lb < kTerrainLevels; ++lb)
                for (int k = 0; k <= cells; ++k) {
                    SCOPED_TRACE(::testing::Message() << (column ? "column" : "row") << " levels " << la << "/" << lb
                                                      << " sample " << k);
                    const SkirtSpan sa = SkirtAt(a, la, column, edge, k * 18.0);
                    const SkirtSpan sb = SkirtAt(*neighbour, lb, column, edge, k * 18.0);
                    ASSERT_FALSE(std::isnan(sa.top) || std::isnan(sb.top));
                    // The higher ground's skirt reaches down past the lower ground's edge.
                    const SkirtSpan& higher = sa.top >= sb.top ? sa : sb;
                    const SkirtSpan& lower = sa.top >= sb.top ? sb : sa;
                    EXPECT_LE(higher.bottom, lower.top);
                }
    }
}

TEST_F(TerrainChunks, GroundFacesOneWayAndSkirtsBothWaysSoBackFacesCanBeCulled) {
    const TerrainChunkGeometry g = BuildTerrainChunk(Object(), 1, 0);
    for (int level = 0; level < kTerrainLevels; ++level) {
        const auto& range = g.levels[static_cast<size_t>(level)];
        int forward = 0, backward = 0;
        double turn = 0;  // the sign every ground triangle shares, seen from above
        for (uint32_t k = range.first; k + 2 < range.first + range.count; k += 3) {
            const GpuVertex& a = g.vertices[g.indices[k]];
            const GpuVertex& b = g.vertices[g.indices[k + 1]];
            const GpuVertex& c = g.vertices[g.indices[k + 2]];
            const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z, vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
            const double ny = uz * vx - ux * vz;  // y of (b - a) x (c - a)
            if (std::fabs(ny) > 1e-6) {
                if (turn == 0) turn = ny;
                EXPECT_GT(ny * turn, 0) << "ground triangle " << (k - range.first) / 3 << " of level " << level;
                continue;
            }
            // A skirt: which way it faces, along the edge's outward axis.
            const double nx = uy * vz - uz * vy, nz = ux * vy - uy * vx;
            (std::fabs(nx) > std::fabs(nz) ? nx : nz) > 0 ? ++forward : ++backward;
        }
        EXPECT_EQ(forward, backward) << "level " << level;
        EXPECT_GT(forward, 0) << "level " << level;
    }
}

TEST_F(TerrainChunks, SkirtsOnEvenGroundHangOnlyAHandbreadth) {
    // A plane: no two levels of detail ever part, so the skirts stay short
    // (they are drawn behind the ground, and every unit of them is shaded).
    eng::TerrainObject& t = eng::TheWorld().terrains.Get(terrain_.handle(), "test");
    for (int j = 0; j < 45; ++j)
        for (int i = 0; i < 70; ++i) t.map.heights[static_cast<size_t>(i + j * 70)] = 0.5f * i + 0.25f * j;
    const TerrainChunkGeometry g = BuildTerrainChunk(t, 1, 0);
    const float lowestGround = 20 * (0.5f * 32), lowestSkirt = g.boundsMin.y;
    EXPECT_GE(lowestSkirt, lowestGround - 20 - 1e-3);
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
