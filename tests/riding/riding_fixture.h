// A headless engine with a small riding world: a terrain shaped by a height
// function, a rider model with every named animation, the effect pools and
// the sounds the rider plays.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/context.h"
#include "state/game_state.h"

class RidingWorld : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A square terrain of cells x cells samples, `step` units apart, with the
    // height given for each sample's world x and z.
    void ShapeTerrain(const std::function<float(float x, float z)>& height, int cells = 64, float step = 16);
    void FlatTerrain(float height = 0) {
        ShapeTerrain([height](float, float) { return height; });
    }
    // Ground rising along +x at the given angle.
    void SlopeTerrain(float degrees);

    // Puts the rider on the ground at (x, z), heading along +x.
    void StandRiderAt(float x, float z);
    // Makes the rider model play `anim` at `frame` and the rider's state that name.
    void PlayAt(const std::string& anim, float frame);

    // Names of the sounds played since the last call.
    std::vector<std::string> SoundsPlayed();
    // The 3D objects drawn into the frame being built, by name.
    std::vector<std::string> Rendered() const;

    std::string dataFolder;
};

// How many frames each animation of the fixture model lasts.
constexpr float kFixtureAnimFrames = 40;
