// A bone's keys kept short: a translation or scale every key shares is held
// once, and the poses are those of the full keys.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "math3d.h"
#include "model.h"

namespace {

constexpr float kDeg = eng::kPi / 180;

// Two bones; the second, 10 up the first, has the keys given.
eng::ModelData Arm(const std::vector<eng::BoneKey>& keys) {
    eng::ModelData m;
    m.AddBone("root", -1, {0, 0, 0});
    m.AddBone("arm", 0, {0, 10, 0});
    const int a = m.AddAnimation("move", 20);
    for (const eng::BoneKey& k : keys) m.AddKey(a, 1, k);
    m.Finalize();
    return m;
}

// Where the arm's bone puts a point one unit along x of its own.
Vector Tip(const eng::ModelData& m, float frame) {
    std::vector<eng::Mat4> pose;
    eng::ComputeBonePose(m, 0, frame, {}, &pose);
    return pose[1].TransformPoint({1, 0, 0});
}

eng::BoneKey Key(float frame, Vector t, float degrees, Vector s = {1, 1, 1}) {
    return {frame, t, eng::QuatFromAxisAngle({0, 0, 1}, degrees * kDeg), s};
}

::testing::AssertionResult Near(Vector got, Vector want) {
    if (std::fabs(got.x - want.x) < 1e-4f && std::fabs(got.y - want.y) < 1e-4f && std::fabs(got.z - want.z) < 1e-4f)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << "), expected ("
                                         << want.x << ", " << want.y << ", " << want.z << ")";
}

TEST(AnimationKeys, ASharedTranslationOrScaleIsKeptOnceAndPosesAsEveryKeyHoldingIt) {
    const float r = std::sqrt(0.5f);
    const struct {
        const char* what;
        std::vector<eng::BoneKey> keys;
        size_t translations, scales;
        Vector atFive;  // the tip halfway between the keys
    } cases[] = {
        {"turns only", {Key(0, {0, 10, 0}, 0), Key(10, {0, 10, 0}, 90)}, 1, 1, {r, 10 + r, 0}},
        {"moves too", {Key(0, {0, 10, 0}, 0), Key(10, {4, 10, 0}, 90)}, 2, 1, {2 + r, 10 + r, 0}},
        {"grows too", {Key(0, {0, 10, 0}, 0), Key(10, {0, 10, 0}, 90, {3, 3, 3})}, 1, 2, {2 * r, 10 + 2 * r, 0}},
        // A zero and a negative zero are kept apart: the keys hold exactly what was given.
        {"a signed zero", {Key(0, {0, 10, 0}, 0), Key(10, {-0.0f, 10, 0}, 90)}, 2, 1, {r, 10 + r, 0}},
        {"one key", {Key(3, {0, 12, 0}, 90)}, 1, 1, {0, 13, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const eng::ModelData m = Arm(c.keys);
        const eng::BoneChannel& channel = m.animations[0].channels[1];
        EXPECT_EQ(channel.size(), c.keys.size());
        EXPECT_EQ(channel.translations.size(), c.translations);
        EXPECT_EQ(channel.scales.size(), c.scales);
        EXPECT_TRUE(m.animations[0].channels[0].empty()) << "the root has no keys";
        EXPECT_TRUE(Near(Tip(m, 5), c.atFive));
        // Before the first key the first holds, after the last the last.
        for (size_t k : {size_t{0}, c.keys.size() - 1}) {
            const eng::BoneKey& given = c.keys[k];
            const eng::BoneKey kept = channel.Key(k);
            EXPECT_EQ(kept.frame, given.frame);
            EXPECT_EQ(std::signbit(kept.translation.x), std::signbit(given.translation.x));
            EXPECT_TRUE(Near(kept.translation, given.translation));
            EXPECT_TRUE(Near(kept.scale, given.scale));
            EXPECT_TRUE(Near(Tip(m, given.frame + (k == 0 ? -5.0f : 5.0f)),
                             Tip(m, given.frame)));
        }
    }
}

TEST(AnimationKeys, KeysGivenOutOfOrderOrAfterTheModelIsFinishedKeepTheirOwnValues) {
    // Out of order: each frame keeps its own translation and turn.
    eng::ModelData m = Arm({Key(10, {4, 10, 0}, 90), Key(0, {0, 10, 0}, 0)});
    EXPECT_TRUE(Near(Tip(m, 0), {1, 10, 0}));
    EXPECT_TRUE(Near(Tip(m, 10), {4, 11, 0}));
    // A channel kept short takes a key of its own later, and is kept short
    // again only if the new key shares its value.
    m = Arm({Key(0, {0, 10, 0}, 0), Key(10, {0, 10, 0}, 90)});
    ASSERT_EQ(m.animations[0].channels[1].translations.size(), 1u);
    m.AddKey(0, 1, Key(20, {0, 20, 0}, 90));
    m.Finalize();
    const eng::BoneChannel& channel = m.animations[0].channels[1];
    ASSERT_EQ(channel.translations.size(), 3u);
    EXPECT_TRUE(Near(Tip(m, 5), {std::sqrt(0.5f), 10 + std::sqrt(0.5f), 0})) << "the first two keys as they were";
    EXPECT_TRUE(Near(Tip(m, 15), {0, 16, 0}));
}

}  // namespace
