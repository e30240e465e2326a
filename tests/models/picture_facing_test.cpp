// Pictures that must not show mirrored (the board's writing, the banners, the
// guards' faces) read the right way round from the side they are seen from.
// The display is left-handed: seen from the front of a face, +u must run to
// the viewer's right and +v down, that is (dP/du x dP/dv) . normal > 0.
#include <cmath>

#include "model_fixture.h"

namespace {

using PictureFacingTest = ModelTest;

struct Facing {
    int reading = 0, mirrored = 0;
};

// Counts the group's triangles by how their picture reads; `keep` picks the
// triangles (by their face normal) that carry the picture.
template <typename Keep>
Facing CountFacing(const eng::ModelData& m, int group, Keep keep) {
    Facing out;
    const eng::MeshGroup& g = m.groups.at(static_cast<size_t>(group));
    for (size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        const eng::Vertex& a = g.vertices[g.indices[t]];
        const eng::Vertex& b = g.vertices[g.indices[t + 1]];
        const eng::Vertex& c = g.vertices[g.indices[t + 2]];
        Vector e1 = b.position - a.position, e2 = c.position - a.position;
        float du1 = b.u - a.u, dv1 = b.v - a.v, du2 = c.u - a.u, dv2 = c.v - a.v;
        float det = du1 * dv2 - du2 * dv1;
        if (std::fabs(det) < 1e-7f || eng::Length(eng::Cross(e1, e2)) < 1e-6f) continue;
        Vector dPdu = (e1 * dv2 - e2 * dv1) * (1.0f / det);
        Vector dPdv = (e2 * du1 - e1 * du2) * (1.0f / det);
        Vector n = eng::Normalized(a.normal + b.normal + c.normal);
        if (!keep(n)) continue;
        (eng::Dot(eng::Cross(dPdu, dPdv), n) > 0 ? out.reading : out.mirrored)++;
    }
    return out;
}

TEST_F(PictureFacingTest, BoardTopAndBaseReadTheRightWayRound) {
    auto rider = Read("FRSChar.mdl");
    Facing top = CountFacing(*rider, 1, [](Vector n) { return n.y > 0.9f; });
    Facing base = CountFacing(*rider, 1, [](Vector n) { return n.y < -0.9f; });
    EXPECT_GT(top.reading, 20);
    EXPECT_EQ(top.mirrored, 0);
    EXPECT_GT(base.reading, 20);
    EXPECT_EQ(base.mirrored, 0);
}

TEST_F(PictureFacingTest, BannerClothReadsTheRightWayRoundFromBothSides) {
    auto banner = Read("FRSflag.x");
    Facing front = CountFacing(*banner, 1, [](Vector n) { return n.z > 0.5f; });
    Facing back = CountFacing(*banner, 1, [](Vector n) { return n.z < -0.5f; });
    EXPECT_GT(front.reading, 100);
    EXPECT_EQ(front.mirrored, 0);
    EXPECT_GT(back.reading, 100);
    EXPECT_EQ(back.mirrored, 0);
}

TEST_F(PictureFacingTest, GuardFaceIsNotMirrored) {
    auto guard = Read("FRSEnemy.x");
    Facing face = CountFacing(*guard, 1, [](Vector n) { return n.z > 0.5f; });  // the front of the head
    EXPECT_GT(face.reading, 10);
    EXPECT_EQ(face.mirrored, 0);
}

}  // namespace
