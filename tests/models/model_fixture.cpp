/*
 * Writes the generated models once per process into a temporary folder named after the process id,
 * then gives tests the means to load, pose and measure them. The first call to GeneratedModels
 * fills the folder, SetUp points a freshly reset engine at it, and the folder goes when the test
 * program ends. Geometry passes through the helpers in one direction: PoseOf turns a read model
 * into bone and skin matrices, WorldVertices applies them, and a Box takes the extent of the
 * points.
 */
#include "model_fixture.h"

#include <unistd.h>

#include <algorithm>

#include "write_models.h"
#include "support/engine_setup.h"

namespace {
// Removes the generated folder after the last test (in the test process only).
class Cleanup : public ::testing::Environment {
public:
    void TearDown() override { std::filesystem::remove_all(GeneratedModels()); }
};
// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// object, so nothing may delete it here.
const auto* const kCleanup = ::testing::AddGlobalTestEnvironment(new Cleanup);
}  // namespace

const std::filesystem::path& GeneratedModels() {
    static const std::filesystem::path folder = [] {
        std::filesystem::path p =
            std::filesystem::temp_directory_path() / ("frostrike_models_" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an earlier process is cleared before
        // the new models are written.
        std::filesystem::remove_all(p);
        WriteModels(p.string());
        return p;
    }();
    return folder;
}

void ModelTest::SetUp() {
    eng::ResetForTests();
    support::ConfigureEngineOnly(GeneratedModels().string() + "/", {.scripted = true});
    eng::SetModelLoader(eng::ReadGltfModel);
    engine_.InitFullscreen(1024, 768);
}

void ModelTest::TearDown() { eng::ResetForTests(); }

std::shared_ptr<eng::ModelData> ModelTest::Read(const std::string& file) const {
    std::string error;
    auto m = eng::ReadGltfModel((GeneratedModels() / file).string(), &error);
    EXPECT_TRUE(m) << file << ": " << error;
    return m;
}

Posed PoseOf(const eng::ModelData& m, const std::string& animation, float frame, const std::vector<float>& controllers) {
    Posed p;
    int a = m.FindAnimation(animation);
    EXPECT_GE(a, 0) << animation;
    std::vector<float> values = controllers;
    // An empty list puts every controller at its rest value. A list with entries is passed on as
    // it is, with no rest values filled in.
    if (values.empty())
        for (const eng::BoneController& c : m.controllers) values.push_back(c.rest);
    eng::ComputeBonePose(m, a, frame, values, &p.bones);
    p.skin = eng::SkinMatrices(m, p.bones);
    return p;
}

std::vector<Vector> WorldVertices(const eng::ModelData& m, const Posed& pose, const eng::Mat4& place, int group,
                                  const std::vector<int>& bones) {
    std::vector<Vector> out;
    for (size_t g = 0; g < m.groups.size(); ++g) {
        if (group >= 0 && static_cast<int>(g) != group) continue;
        for (const eng::Vertex& v : m.groups[g].vertices) {
            if (!bones.empty() && std::find(bones.begin(), bones.end(), v.bones[0]) == bones.end()) continue;
            out.push_back(place.TransformPoint(eng::SkinnedPosition(v, pose.skin)));
        }
    }
    return out;
}

// A default Box is inside out (lo 1e30, hi -1e30), so the first point sets both corners: adding
// (3, 4, 5) alone gives lo = hi = (3, 4, 5).
void Box::Add(Vector p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// Touching sides count as inside, so a box contains itself.
bool Box::Contains(const Box& in) const {
    return lo.x <= in.lo.x && lo.y <= in.lo.y && lo.z <= in.lo.z && hi.x >= in.hi.x && hi.y >= in.hi.y && hi.z >= in.hi.z;
}

Box BoxOf(const std::vector<Vector>& points) {
    Box b;
    for (Vector p : points) b.Add(p);
    return b;
}
