// Colour packing and vector helpers.
#include <cmath>
#include <numbers>

#include "engine_fixture.h"

namespace {

// The arguments come as red, green, blue, alpha, but alpha lands in the top byte. A channel is
// clamped to 0..1, scaled by 255 and rounded: 0.8 gives 204, which is 0xCC.
TEST(ColourPacking, BytesAreAlphaRedGreenBlueFromTheTop) {
    struct Case {
        float r, g, b, a;
        uint32_t packed;
    } cases[] = {
        {1, 1, 1, 1, 0xFFFFFFFFu},      // opaque white is -1
        {0, 0, 0, 1, 0xFF000000u},      // the black colour key
        {1, 0, 0, 0.8f, 0xCCFF0000u},
        {0, 1, 0, 0.5f, 0x8000FF00u},   // 127.5 rounds up
        {0.2f, 0.4f, 0.6f, 0, 0x00336699u},
        {2, -1, 0.5f, 3, 0xFFFF0080u},  // out of range is clamped
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<uint32_t>(EngineGlobals::RGBA(c.r, c.g, c.b, c.a)), c.packed)
            << c.r << " " << c.g << " " << c.b << " " << c.a;
    // The cases compare unsigned; this pins the signed value that callers get.
    EXPECT_EQ(EngineGlobals::RGBA(1, 1, 1, 1), -1);
}

TEST(VectorHelpers, NormalisingAndDistances) {
    Vector n = EngineGlobals::NormalizedVector(1, 0, 1);
    EXPECT_NEAR(n.x, std::sqrt(0.5f), 1e-6);
    EXPECT_NEAR(n.z, std::sqrt(0.5f), 1e-6);
    // A zero vector has no direction, so it must come back as zero and not as the NaN of 0 / 0.
    Vector zero = MathLib::VNormalize({0, 0, 0});
    EXPECT_EQ(zero.x, 0);
    EXPECT_FLOAT_EQ(MathLib::Distance2D(0, 0, 3, 4), 5);
    EXPECT_FLOAT_EQ(MathLib::Distance3D({1, 2, 3}, {1, 2, 8}), 5);
    EXPECT_NEAR(MathLib::DegToRad(180), std::numbers::pi_v<float>, 1e-6);
    EXPECT_NEAR(MathLib::RadToDeg(MathLib::DegToRad(33)), 33, 1e-4);
}

TEST(VectorHelpers, SegmentAtHeightFollowsTheLineBeyondItsEnds) {
    Vector p = MathLib::SegmentAtHeight(5, {0, 10, 0}, {10, 0, 20});
    EXPECT_VEC_NEAR(p, 5, 5, 10, 1e-5);
    // Height -10 lies 20 below the start, twice the segment's drop of 10, so x and z are doubled
    // to 20 and 40.
    p = MathLib::SegmentAtHeight(-10, {0, 10, 0}, {10, 0, 20});  // past the end
    EXPECT_VEC_NEAR(p, 20, -10, 40, 1e-4);
    p = MathLib::SegmentAtHeight(5, {0, 10, 0}, {10, 10, 0});  // level: never there
    // Infinity would pass here as well; NaN would not, as it fails the comparison.
    EXPECT_GT(std::fabs(p.x), 1e6);
}

}  // namespace
