// Firing rates, the automatic reload and weapon changes.
#include <vector>

#include "combat_fixture.h"
#include "rider/rider.h"

namespace {

class WeaponsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        g.cameraX = 100;
        g.cameraY = 50;
        g.cameraZ = 1000;
        g.camera.SetPositionAndTarget(100, 50, 1000, 300, 0, 1000);
    }
    // One frame of shooting at a time of day; returns the rounds fired.
    int ShootAt(double time) {
        SetClock(time);
        // The count is the drop in the clip, so a frame that finishes a reload gives a negative
        // number: from 0 to 12 rounds it returns -12.
        int before = G().weaponClip(G().currentWeapon);
        UpdateShooting();
        return before - G().weaponClip(G().currentWeapon);
    }
};

struct RateCase {
    const char* name;
    int weapon;
    std::vector<double> frameTimes;  // seconds after the first frame
    bool tapping;                    // release the button between frames
    int expectedShots;
};

class FireRate : public WeaponsTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(FireRate, ShotsFollowTheGunsInterval) {
    const RateCase& c = GetParam();
    auto& g = G();
    g.currentWeapon = static_cast<GameState::Integer>(c.weapon);
    int shots = 0;
    for (double t : c.frameTimes) {
        g.fireHeld = true;
        shots += ShootAt(1000 + t);
        if (c.tapping) {
            g.fireHeld = false;
            // The clock stands still here, so the next tap is only 0.1 seconds after the last shot
            // and fires because the trigger is armed, not because the interval has passed.
            UpdateShooting();  // a frame with the button up re-arms the trigger
        }
    }
    EXPECT_EQ(shots, c.expectedShots);
}

INSTANTIATE_TEST_SUITE_P(
    Guns, FireRate,
    ::testing::Values(
        // Held uzi at 30 frames a second: a shot every third frame (0.1 s > 0.07 s).
        RateCase{"UziHeldAt30fps", 1, {0, 1 / 30.0, 2 / 30.0, 3 / 30.0, 4 / 30.0, 5 / 30.0, 6 / 30.0}, false, 3},
        // A long frame still fires only one round.
        RateCase{"UziHeldLongFrames", 1, {0, 0.5, 1.0}, false, 3},
        RateCase{"PistolHeld", 0, {0, 0.1, 0.2, 0.31, 0.4}, false, 2},
        RateCase{"PistolTappedFasterThanItsInterval", 0, {0, 0.1, 0.2, 0.3, 0.4}, true, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponsTest, AnEmptyClipReloadsBeforeTheGunFiresAgain) {
    auto& g = G();
    g.currentWeapon = 0;
    g.weaponClip(0) = 1;
    g.weaponReserve(0) = 96;
    g.fireHeld = true;
    double t = 1000;
    EXPECT_EQ(ShootAt(t), 1);
    EXPECT_EQ(g.weaponClip(0), 0);
    // Emptying the clip does not start the reload in the same frame; it begins with a later call.
    EXPECT_FALSE(g.reloading);
    eng::TakeSoundCalls();

    int frames = 0, shotsWhileReloading = 0;
    do {
        t += 1 / 30.0;
        // The -12 of the frame that fills the clip must not count as a shot, hence the comparison
        // with zero.
        shotsWhileReloading += ShootAt(t) > 0 && g.reloading;
        EXPECT_FLOAT_EQ(g.riderModel.GetBoneController(0), g.armAngle);
        ++frames;
    } while (g.reloading && frames < 100);
    // Down 5 a frame from 180 until below 140 (9 frames), then up 3 a frame past 180 (16 more).
    EXPECT_EQ(frames, 25);
    EXPECT_EQ(shotsWhileReloading, 0);
    EXPECT_EQ(g.weaponClip(0), 12);
    EXPECT_EQ(g.weaponReserve(0), 84);
    EXPECT_EQ(Calls(eng::TakeSoundCalls(), "sndCockGun", "Play").size(), 1u);
    EXPECT_EQ(ShootAt(t + 1), 1);
}

TEST_F(WeaponsTest, AReserveSmallerThanAClipIsNeverLoaded) {
    auto& g = G();
    g.currentWeapon = 0;
    g.weaponClip(0) = 0;
    g.weaponReserve(0) = 20;
    double t = 1000;
    // Forty frames cover the 25 of a reload. The fire button is not held yet, so the new clip
    // stays whole at 12 and 20 - 12 = 8 remain.
    for (int i = 0; i < 40; ++i) ShootAt(t += 1 / 30.0);
    EXPECT_EQ(g.weaponClip(0), 12);
    EXPECT_EQ(g.weaponReserve(0), 8);
    g.weaponClip(0) = 0;
    g.fireHeld = true;
    for (int i = 0; i < 40; ++i) EXPECT_EQ(ShootAt(t += 1 / 30.0), 0);
    EXPECT_FALSE(g.reloading);
    EXPECT_EQ(g.weaponReserve(0), 8);
}

TEST_F(WeaponsTest, AWipedOutRiderCannotFire) {
    auto& g = G();
    g.wipedOut = true;
    g.fireHeld = true;
    EXPECT_EQ(ShootAt(1000), 0);
}

TEST_F(WeaponsTest, TheSecondButtonChangesGunsBehindALoweredArm) {
    auto& g = G();
    g.currentWeapon = 1;
    g.lastSwitchTime = 0;
    g.switchHeld = true;
    SetClock(1000);
    UpdateWeaponSwitch();
    // One frame of the button is enough; the change then runs on by itself in the loop below.
    g.switchHeld = false;
    EXPECT_TRUE(g.weaponSwitching);
    int frames = 1;
    while (g.weaponSwitching && frames < 100) {
        SetClock(1000 + frames / 30.0);
        UpdateWeaponSwitch();
        if (frames == 7) {
            EXPECT_EQ(g.currentWeapon, 1) << "the uzi stays in hand until the arm is out of view";
        }
        ++frames;
    }
    EXPECT_EQ(g.currentWeapon, 0);
    EXPECT_EQ(g.riderModel.GetPartModel(1), 0);
    // The change is stamped with the eighth frame, the one right after the loop's check that the
    // uzi is still in hand.
    EXPECT_FLOAT_EQ(g.lastSwitchTime, static_cast<float>(1000 + 8 / 30.0));
    EXPECT_FALSE(g.weaponRaising);
    EXPECT_EQ(Calls(eng::TakeSoundCalls(), "sndCockGun", "Play").size(), 1u);

    // Half a second must pass after the change before the next one starts.
    g.switchHeld = true;
    SetClock(g.lastSwitchTime + 0.4);
    UpdateWeaponSwitch();
    EXPECT_FALSE(g.weaponSwitching);
    SetClock(g.lastSwitchTime + 0.6);
    UpdateWeaponSwitch();
    EXPECT_TRUE(g.weaponSwitching);
}

TEST_F(WeaponsTest, FiringAnEmptyGunChangesToTheOtherOnlyWhileRoundsAreLeft) {
    auto& g = G();
    g.currentWeapon = 1;
    g.weaponClip(1) = 0;
    g.weaponReserve(1) = 0;
    g.fireHeld = true;
    SetClock(1000);
    UpdateWeaponSwitch();
    EXPECT_TRUE(g.weaponSwitching);

    g.weaponSwitching = false;
    // Five rounds in the pistol's clip do not count: the change looks at the reserves, and both
    // are at zero.
    g.weaponClip(0) = 5;
    g.weaponReserve(0) = 0;
    UpdateWeaponSwitch();
    EXPECT_FALSE(g.weaponSwitching) << "with both reserves empty no change is possible";
}

TEST_F(WeaponsTest, TheGunFlashAppearsAtTheGunOnlyInTheFrameOfAShot) {
    auto& g = G();
    g.currentWeapon = 1;
    g.fireHeld = true;
    g.riderModel.SetPosition(100, 0, 1000);
    ShootAt(1000);
    Vector expected = g.riderModel.GetBonePosition(25, {2, 2, 10});
    Vector flash = MeshState(g.gunFlashMesh(0)).transform.position;
    EXPECT_FLOAT_EQ(flash.x, expected.x);
    EXPECT_FLOAT_EQ(flash.y, expected.y);
    EXPECT_FLOAT_EQ(flash.z, expected.z);
    // Both meshes are moved to the gun by the one shot, whichever of the two playerFlashIndex
    // names.
    EXPECT_FLOAT_EQ(MeshState(g.gunFlashMesh(1)).transform.position.y, expected.y);
    EXPECT_FLOAT_EQ(g.gunFlashY, expected.y);
    EXPECT_TRUE(g.playerFlashIndex == 0 || g.playerFlashIndex == 1);

    g.fireHeld = false;
    // The rider moves by 400 and no shot is fired, so the flash must stay at the old place; one
    // that followed the gun in each frame would show here.
    g.riderModel.SetPosition(500, 0, 1000);
    ShootAt(1000.02);
    EXPECT_FLOAT_EQ(MeshState(g.gunFlashMesh(0)).transform.position.x, expected.x);
}

TEST_F(WeaponsTest, EachShotRewindsAndPlaysTheGunsSound) {
    auto& g = G();
    g.fireHeld = true;
    g.currentWeapon = 0;
    ShootAt(1000);
    auto calls = eng::TakeSoundCalls();
    ASSERT_EQ(Calls(calls, "sndPistol", "Play").size(), 1u);
    ASSERT_EQ(Calls(calls, "sndPistol", "SetPlayPosition").size(), 1u);
    // Rewinding to 0 lets a shot be heard from its start even when the last one's sound is still
    // playing.
    EXPECT_EQ(Calls(calls, "sndPistol", "SetPlayPosition")[0].args[0], 0);
    EXPECT_TRUE(Calls(calls, "sndUzi", "Play").empty());
}

}  // namespace
