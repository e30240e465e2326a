// The camera's placement as the game reads it back.
#include <cmath>

#include "engine_fixture.h"

namespace {

using CameraTest = EngineTest;

TEST_F(CameraTest, MatrixRowsAreRightUpLookAndPosition) {
    Camera camera;
    camera.SetPositionAndTarget(5, 6, 7, 15, 6, 7);  // looking along +x
    Matrix4 m = camera.GetMatrix();
    EXPECT_VEC_NEAR((Vector{m.At(1, 1), m.At(1, 2), m.At(1, 3)}), 0, 0, -1, 1e-6);  // right: -z
    EXPECT_VEC_NEAR((Vector{m.At(2, 1), m.At(2, 2), m.At(2, 3)}), 0, 1, 0, 1e-6);
    EXPECT_VEC_NEAR((Vector{m.At(3, 1), m.At(3, 2), m.At(3, 3)}), 1, 0, 0, 1e-6);
    EXPECT_VEC_NEAR((Vector{m.At(4, 1), m.At(4, 2), m.At(4, 3)}), 5, 6, 7, 1e-6);
    EXPECT_FLOAT_EQ(m.At(4, 4), 1);
    EXPECT_FLOAT_EQ(m.At(1, 4), 0);
    EXPECT_VEC_NEAR(camera.GetPosition(), 5, 6, 7, 1e-6);
}

TEST_F(CameraTest, ListenerFrontFromTheMatrixMatchesTheChaseCameraOne) {
    // The death view hands the listener (-M31, M32, -M33); the riding sounds
    // hand it (-cos a, 0, -sin a) for a camera looking along heading a. Both
    // must describe the same listener.
    Camera camera;
    for (float a : {0.0f, 0.7f, 2.5f, -1.2f}) {
        camera.SetPositionAndTarget(0, 10, 0, std::cos(a), 10, std::sin(a));
        Matrix4 m = camera.GetMatrix();
        EXPECT_VEC_NEAR((Vector{-m.At(3, 1), m.At(3, 2), -m.At(3, 3)}), -std::cos(a), 0, -std::sin(a), 1e-5);
    }
}

TEST_F(CameraTest, OrbitCirclesTheTargetAtAngleDistanceAndHeight) {
    ModelActor rider = ModelActor::Create();
    rider.SetPosition(100, 50, 200);
    Camera camera;
    camera.OrbitTarget(rider.GetTargetObject(), 0.5f, 25, 12);
    EXPECT_VEC_NEAR(camera.GetPosition(), 100 + 25 * std::cos(0.5f), 62, 200 + 25 * std::sin(0.5f), 1e-4);
    Vector look = eng::Normalized(Vector{100, 50, 200} - camera.GetPosition());
    Matrix4 m = camera.GetMatrix();
    EXPECT_VEC_NEAR((Vector{m.At(3, 1), m.At(3, 2), m.At(3, 3)}), look.x, look.y, look.z, 1e-5);
}

TEST_F(CameraTest, LookingStraightDownStillHasAView) {
    Camera camera;
    camera.SetPositionAndTarget(0, 100, 0, 0, 0, 0);
    Matrix4 m = camera.GetMatrix();
    Vector right{m.At(1, 1), m.At(1, 2), m.At(1, 3)}, up{m.At(2, 1), m.At(2, 2), m.At(2, 3)};
    EXPECT_NEAR(eng::Length(right), 1, 1e-5);
    EXPECT_NEAR(eng::Length(up), 1, 1e-5);
    EXPECT_NEAR(eng::Dot(right, up), 0, 1e-5);
}

}  // namespace
