// A two-sided face (the same corners again in the other winding, drawn right
// after it) is folded to one doubled triangle when its buffers are built, and
// nothing else is: a fold that took two faces which can cover the same pixel,
// or two faces that differ, would change the picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl_gl/model_buffers.h"

namespace {

using eng::sdlgl::FoldTwoSidedFaces;
using eng::sdlgl::GpuVertex;
using eng::sdlgl::GroupPiece;
using eng::sdlgl::GroupRange;

struct P {
    float x, y, z;
};

// A model being built: vertices each triangle owns, as a loader gives them.
struct Fixture {
    std::vector<GpuVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<GroupRange> groups;

    void Group() { groups.push_back({static_cast<uint32_t>(indices.size()), 0}); }
    void Triangle(P a, P b, P c, float normalZ = -1, float uShift = 0) {
        for (P p : {a, b, c}) {
            indices.push_back(static_cast<uint32_t>(vertices.size()));
            vertices.push_back({p.x, p.y, p.z, 0, 0, normalZ, p.x + uShift, p.y});
        }
        groups.back().count += 3;
    }
    // Corners counter-clockwise, halves (a, b, c) and (a, c, d), then the back
    // as a two-sided quad is written: the same corners reversed, the normal turned.
    void TwoSidedQuad(P a, P b, P c, P d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
        Triangle(a, c, b, 1);
        Triangle(a, d, c, 1);
    }

    // Each piece as group, doubled (D) or single (S), triangles; and each
    // doubled triangle's corners are those of a face of the input.
    std::string Fold() {
        const size_t original = indices.size();
        std::vector<GroupPiece> pieces;
        FoldTwoSidedFaces(vertices, &indices, groups, &pieces);
        std::string shape;
        for (const GroupPiece& p : pieces) {
            shape += std::to_string(p.group) + (p.doubled ? "D" : "S") + std::to_string(p.count / 3) + " ";
            if (p.doubled) EXPECT_GE(p.firstIndex, original) << "doubled pieces are kept after the model's own";
            else EXPECT_LE(p.firstIndex + p.count, original);
        }
        return shape;
    }
};

const P a{0, 0, 0}, b{4, 0, 0}, c{4, 4, 0}, d{0, 4, 0};

TEST(TwoSidedFold, FoldsAFaceAndItsReverseAndAFlatQuadAndItsReverse) {
    struct Case {
        const char* name;
        void (*build)(Fixture&);
        const char* pieces;
    };
    const Case cases[] = {
        {"a face, then its reverse (rotated)", [](Fixture& f) { f.Triangle(a, b, c), f.Triangle(b, a, c, 1); }, "0D1 "},
        {"the reverse with the same normal", [](Fixture& f) { f.Triangle(a, b, c), f.Triangle(c, b, a); }, "0D1 "},
        {"a flat two-sided quad", [](Fixture& f) { f.TwoSidedQuad(a, b, c, d); }, "0D2 "},
        {"a cupped card, flat but not square",
         [](Fixture& f) { f.TwoSidedQuad({-1, 0, 0.5f}, {-2, 9, 4}, {2, 9, 2}, {1, 0, -0.5f}); }, "0D2 "},
        {"one-sided faces", [](Fixture& f) { f.Triangle(a, b, c), f.Triangle(a, c, d); }, "0S2 "},
        {"a bent quad: its halves can cover one pixel",
         [](Fixture& f) { f.TwoSidedQuad(a, b, c, {0, 4, 3}); }, "0S4 "},
        {"the back in the other order: the middle pair is a face and its reverse", [](Fixture& f) {
             f.Triangle(a, b, c), f.Triangle(a, c, d), f.Triangle(a, d, c, 1), f.Triangle(a, c, b, 1);
         }, "0S1 0D1 0S1 "},
        {"no face beside its reverse", [](Fixture& f) {
             f.Triangle(a, b, c), f.Triangle(a, d, c, 1), f.Triangle(a, c, b, 1), f.Triangle(a, c, d);
         }, "0S4 "},
        {"the same winding twice", [](Fixture& f) { f.Triangle(a, b, c), f.Triangle(a, b, c); }, "0S2 "},
        {"the back with its picture moved", [](Fixture& f) { f.Triangle(a, b, c), f.Triangle(a, c, b, 1, 0.5f); },
         "0S2 "},
        {"the back's normal a millionth from turned round (as written through a file)",
         [](Fixture& f) { f.Triangle(a, b, c), f.Triangle(a, c, b, 0.999995f); }, "0D1 "},
        {"the back with another normal", [](Fixture& f) { f.Triangle(a, b, c), f.Triangle(a, c, b, 0.5f); }, "0S2 "},
        {"the back in the next group", [](Fixture& f) { f.Triangle(a, b, c), f.Group(), f.Triangle(a, c, b, 1); },
         "0S1 1S1 "},
        {"a trunk, then cards, then a face", [](Fixture& f) {
             f.Triangle({0, 0, 5}, {1, 0, 5}, {0, 1, 6});
             f.TwoSidedQuad(a, b, c, d);
             f.Triangle(a, b, c), f.Triangle(b, a, c, 1);
             f.Triangle({0, 0, 5}, {1, 0, 5}, {0, 1, 6});
         }, "0S1 0D3 0S1 "},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Fixture f;
        f.Group();
        k.build(f);
        EXPECT_EQ(f.Fold(), k.pieces);
    }
}

TEST(TwoSidedFold, ADoubledTriangleKeepsTheFrontFacesCornersInTheirOrder) {
    Fixture f;
    f.Group();
    f.Triangle({9, 9, 9}, {8, 9, 9}, {9, 8, 9});
    f.TwoSidedQuad(a, b, c, d);
    f.Group();
    f.Triangle(a, b, c), f.Triangle(c, b, a);
    const std::vector<uint32_t> model = f.indices;
    std::vector<GroupPiece> pieces;
    FoldTwoSidedFaces(f.vertices, &f.indices, f.groups, &pieces);
    ASSERT_EQ(pieces.size(), 3u);
    // The front halves, then the second group's face: each the front as written.
    const std::vector<uint32_t> want = {model[3], model[4], model[5], model[6], model[7], model[8],
                                        model[15], model[16], model[17]};
    EXPECT_EQ(std::vector<uint32_t>(f.indices.begin() + static_cast<long>(model.size()), f.indices.end()), want);
    EXPECT_EQ(pieces[1].firstIndex, model.size());
    EXPECT_EQ(pieces[2].group, 1u);
    EXPECT_EQ(pieces[2].firstIndex, pieces[1].firstIndex + pieces[1].count) << "so alike groups can go down as one";
}

}  // namespace
