// Shared set-up of the model tests: the generator writes every model once
// into a temporary data folder; each test starts a clean headless engine on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "context.h"
#include "engine.h"
#include "loaders/gltf_model.h"
#include "math3d.h"
#include "model.h"

const std::filesystem::path& GeneratedModels();  // the folder, written on first use

class ModelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The engine's reading of a generated file.
    std::shared_ptr<eng::ModelData> Read(const std::string& file) const;

    Engine engine_;
};

// Model-space bone matrices and skinned vertices of a model in a pose.
struct Posed {
    std::vector<eng::Mat4> bones;
    std::vector<eng::Mat4> skin;
};
Posed PoseOf(const eng::ModelData& m, const std::string& animation, float frame,
             const std::vector<float>& controllers = {});
// World positions of a group's vertices (or all groups for -1) placed by `place`,
// keeping only vertices whose first bone is in `bones` when that is not empty.
std::vector<Vector> WorldVertices(const eng::ModelData& m, const Posed& pose, const eng::Mat4& place, int group = -1,
                                  const std::vector<int>& bones = {});

struct Box {
    Vector lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    void Add(Vector p);
    bool Contains(const Box& inner) const;
};
Box BoxOf(const std::vector<Vector>& points);
