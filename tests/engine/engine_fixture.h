// Shared set-up of the engine tests: a clean headless, scripted engine and
// small models built in code.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "context.h"
#include "engine.h"
#include "model.h"
#include "support/engine_setup.h"
#include "world.h"

// Gives each test a fresh temporary data folder and an engine reset to a known, scripted state.
// SetUp resets and configures the engine but does not start it: a test calls StartEngine itself,
// so it can also check what happens before that. TearDown resets the engine before deleting the
// folder.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::ResetForTests();
        // The process id and the test name keep tests run in parallel out of each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("frostrike_engine_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        support::ConfigureEngineOnly(folder_.string() + "/", {.scripted = true});
    }
    void TearDown() override {
        eng::ResetForTests();
        std::filesystem::remove_all(folder_);
    }

    // A file in the data folder (sub-folders made as needed).
    std::string WriteFile(const std::string& relative, const std::string& bytes) {
        std::filesystem::path p = folder_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }

    void StartEngine() { engine_.InitFullscreen(1024, 768); }

    std::filesystem::path folder_;
    Engine engine_;
    Scene scene_;
};

inline eng::Vertex V(float x, float y, float z) {
    eng::Vertex v;
    v.position = {x, y, z};
    return v;
}

// Ties the vertex wholly to one bone. The index is stored in eight bits, so it must be 0 to 255;
// 256 would become 0.
inline eng::Vertex Skinned(float x, float y, float z, int bone) {
    eng::Vertex v = V(x, y, z);
    v.bones[0] = static_cast<uint8_t>(bone);
    v.weights[0] = 1;
    return v;
}

// Evaluates actual once. A braced value with commas needs its own parentheses.
#define EXPECT_VEC_NEAR(actual, ex, ey, ez, tol)   \
    do {                                           \
        Vector a_ = (actual);                      \
        EXPECT_NEAR(a_.x, (ex), (tol)) << "x";     \
        EXPECT_NEAR(a_.y, (ey), (tol)) << "y";     \
        EXPECT_NEAR(a_.z, (ez), (tol)) << "z";     \
    } while (0)
