// What the game draws over a run to tell the player what is happening,
// read from the HUD frame's 2D draws.
#include <gmock/gmock.h>

#include "audio/low_health_cue.h"
#include "state/game_state.h"
#include "state/numbers.h"
#include "world/world.h"
#include "world/harm.h"
#include "screens/run_notices.h"
#include "screens_fixture.h"

namespace {

using ::testing::HasSubstr;

class RunNoticesTest : public RunHudTest {
protected:
    // A rider dead for `seconds` by the harm given.
    void Die(HarmCause cause, float seconds) {
        auto& g = G();
        g.health = 0.05f;
        HarmRider(0.1f, cause);
        g.currentAnim = "Dead";
        g.deathTime = TimeOfDay() - seconds;
    }
    // The message's text lines, as drawn.
    static std::string Cause(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, 330); }
    static std::string NextStep(const std::vector<eng::Draw2D>& draws) { return CharactersAt(draws, 362); }
    static double Alpha(int32_t color) { return (static_cast<uint32_t>(color) >> 24) / 255.0; }
};

TEST_F(RunNoticesTest, ADeadRiderIsToldWhatDidItAndWhatToDoNext) {
    struct Case {
        HarmCause cause;
        const char* said;
    };
    for (Case c : {Case{HarmCause::kShot, "shotbyaguard"}, Case{HarmCause::kTree, "crashedintoatree"},
                   Case{HarmCause::kFence, "crashedintoafence"}, Case{HarmCause::kLanding, "abadlanding"},
                   Case{HarmCause::kNone, "outofhealth"}}) {
        ResetRun();
        if (c.cause == HarmCause::kNone) {
            G().health = 0;
            G().currentAnim = "Dead";
            G().deathTime = TimeOfDay() - 3;
        } else {
            Die(c.cause, 3);
        }
        std::vector<eng::Draw2D> draws = HudFrame();
        ASSERT_EQ(Pictures(draws, "WipedOut").size(), 1u);
        EXPECT_THAT(Cause(draws), ::testing::StartsWith(c.said));
        // Seven seconds are left of the ten before the pause menu opens.
        EXPECT_THAT(NextStep(draws), HasSubstr("esc:restartorquit"));
        EXPECT_THAT(NextStep(draws), ::testing::EndsWith("opensin7"));
    }
}

TEST_F(RunNoticesTest, TheMessageFadesInAndStaysUntilTheRunGoesOn) {
    auto& g = G();
    EXPECT_FALSE(Shows(HudFrame(), "WipedOut")) << "a living rider";
    Die(HarmCause::kTree, 0.3f);
    eng::Draw2D word = Pictures(HudFrame(), "WipedOut").at(0);
    EXPECT_NEAR(Alpha(word.colors[0]), 0.5, 0.02) << "half way up";
    // After the pause menu has opened once and the player resumed, Escape is the way on.
    g.deathTime = TimeOfDay() + 1000;
    std::vector<eng::Draw2D> draws = HudFrame();
    EXPECT_EQ(Alpha(Pictures(draws, "WipedOut").at(0).colors[0]), 1);
    EXPECT_EQ(NextStep(draws), "esc:thepausemenu,torestartorquit");
    // Not over the pause menu, nor once the run restarts.
    g.gamePaused = true;
    EXPECT_FALSE(Shows(HudFrame(), "WipedOut"));
    g.gamePaused = false;
    ResetRun();
    EXPECT_FALSE(Shows(HudFrame(), "WipedOut"));
    EXPECT_EQ(g.deathCause, 0);
}

// The flash is drawn as plain red quads (no picture) fading inward from an edge.
struct Flash {
    bool left = false, right = false, top = false, bottom = false;
    float reach = 0;       // how far in from its edge the widest one goes
    double strongest = 0;  // alpha at the edge
};

Flash FlashIn(const std::vector<eng::Draw2D>& draws) {
    Flash f;
    for (const eng::Draw2D& d : draws) {
        if (d.kind != eng::Draw2D::Kind::kTexture || d.textureIndex != 0) continue;
        auto red = [](int32_t c) { return (static_cast<uint32_t>(c) >> 16 & 0xFF) > 150 && (c >> 8 & 0xFF) < 40; };
        if (!red(d.colors[0])) continue;
        double alpha = 0;
        for (int32_t c : d.colors) alpha = std::max(alpha, (static_cast<uint32_t>(c) >> 24) / 255.0);
        bool tall = d.y1 == 0 && d.y2 == 768, wide = d.x1 == 0 && d.x2 == 1024;
        if (tall && d.x1 == 0) f.left = true, f.reach = std::max(f.reach, d.x2);
        if (tall && d.x2 == 1024) f.right = true, f.reach = std::max(f.reach, 1024 - d.x1);
        if (wide && d.y1 == 0) f.top = true;
        if (wide && d.y2 == 768) f.bottom = true;
        f.strongest = std::max(f.strongest, alpha);
    }
    return f;
}

class DamageFlashTest : public RunNoticesTest {
protected:
    void SetUp() override {
        RunNoticesTest::SetUp();
        // The camera at (1000, 1000) looks along +z; the guards stand 300 away.
        G().camera.SetPositionAndTarget(1000, 50, 1000, 1000, 50, 1100);
    }
    Flash ShotFrom(float x, float z, float loss = 0.2f) {
        HarmRiderFrom(loss, HarmCause::kShot, x, z);
        return FlashIn(HudFrame());
    }
};

TEST_F(DamageFlashTest, AShotFlashesTheEdgeOnTheSideItCameFrom) {
    Flash fromRight = ShotFrom(1300, 1000);
    EXPECT_TRUE(fromRight.right);
    EXPECT_FALSE(fromRight.left);
    Flash fromLeft = ShotFrom(700, 1000);
    EXPECT_TRUE(fromLeft.left);
    EXPECT_FALSE(fromLeft.right);
    Flash fromAhead = ShotFrom(1000, 1300);
    EXPECT_TRUE(fromAhead.top);
    EXPECT_FALSE(fromAhead.bottom || fromAhead.left || fromAhead.right);
    Flash fromBehind = ShotFrom(1000, 700);
    EXPECT_TRUE(fromBehind.bottom);
    EXPECT_FALSE(fromBehind.top);
}

TEST_F(DamageFlashTest, AHarderHitFlashesStrongerAndWiderAndTheFlashIsShort) {
    Flash pistol = ShotFrom(1300, 1000, 0.2f);
    Flash uzi = ShotFrom(1300, 1000, 0.12f);
    EXPECT_GT(pistol.strongest, uzi.strongest);
    EXPECT_GT(pistol.reach, uzi.reach);
    // Gone after six tenths of a second.
    G().harmTime = TimeOfDay() - 0.6f;
    EXPECT_FALSE(FlashIn(HudFrame()).right);
}

TEST_F(DamageFlashTest, ACrashIsFeltAllRoundAndTheBloodOptionChangesNothing) {
    auto& g = G();
    g.bloodEffects = false;
    HarmRider(0.1f, HarmCause::kTree);
    Flash f = FlashIn(HudFrame());
    EXPECT_TRUE(f.left && f.right && f.top && f.bottom);
    g.bloodEffects = true;
    HarmRider(0.1f, HarmCause::kTree);
    EXPECT_EQ(FlashIn(HudFrame()).strongest, f.strongest);
}

TEST_F(RunNoticesTest, WithLittleHealthLeftTheBarBlinksAndAHeartbeatLoops) {
    auto& g = G();
    auto alarmShown = [this] {
        int on = 0;
        for (int frame = 0; frame < 21; ++frame) on += Shows(HudFrame(), "HUDhealthalarm") ? 1 : 0;
        return on;
    };
    g.health = 0.3f;
    EXPECT_EQ(alarmShown(), 0);
    UpdateLowHealthCue();
    g.health = 0.2f;
    // On about half of the frames of 0.7 s.
    EXPECT_NEAR(alarmShown(), 10, 1);
    CollectSounds();
    soundCalls.clear();
    UpdateLowHealthCue();
    UpdateLowHealthCue();
    CollectSounds();
    EXPECT_EQ(std::count(soundCalls.begin(), soundCalls.end(), "sndLowHealth Play"), 1);
    // A dead rider hears it no more.
    g.currentAnim = "Dead";
    EXPECT_EQ(alarmShown(), 0);
    soundCalls.clear();
    UpdateLowHealthCue();
    CollectSounds();
    EXPECT_THAT(soundCalls, ::testing::Contains("sndLowHealth Stop"));
}

TEST_F(RunNoticesTest, APinnedRiderIsOfferedTheWayBackAtTheFoot) {
    auto& g = G();
    g.pathNodeCount = 1;
    g.airborne = false;
    g.clockSeconds = 30;  // past the run's first hints
    EXPECT_EQ(CharactersAt(HudFrame(), 743), "");
    g.courseReturnOffered = true;
    EXPECT_EQ(CharactersAt(HudFrame(), 743), "stuck?backspbacktothecourse");
    g.airborne = true;  // no way back from the air
    EXPECT_EQ(CharactersAt(HudFrame(), 743), "");
}

TEST_F(RunNoticesTest, ANewSongIsNamedUnderTheTopBarAndSlidesAway) {
    auto& g = G();
    g.clockSeconds = 30;  // past the run's first hints
    g.songNoticeText = "Quillmarsh - Powder Run";
    g.songNoticeTime = TimeOfDay() - 2;
    std::vector<eng::Draw2D> draws = HudFrame();
    EXPECT_EQ(CharactersAt(draws, 72), "music:quillmarsh-powderrun");
    // Clear of every part of the HUD: its shaded box overlaps nothing else drawn.
    auto expectClear = [](const std::vector<eng::Draw2D>& frame) {
        const eng::Draw2D* box = nullptr;
        for (const eng::Draw2D& d : frame)
            if (d.kind == eng::Draw2D::Kind::kTexture && d.textureIndex == 0 && d.y1 == 67) box = &d;
        ASSERT_NE(box, nullptr);
        EXPECT_GE(box->x1, 0);
        EXPECT_LE(box->x2, 1024);
        for (const eng::Draw2D& d : frame) {
            if (&d == box || (d.kind == eng::Draw2D::Kind::kTexture && d.y1 == 72)) continue;
            bool crosses = std::min(d.x1, d.x2) < box->x2 && std::max(d.x1, d.x2) > box->x1 &&
                           std::min(d.y1, d.y2) < box->y2 && std::max(d.y1, d.y2) > box->y1;
            EXPECT_FALSE(crosses) << d.texture << " at " << d.x1 << "," << d.y1;
        }
    };
    expectClear(draws);
    // A long title ends in dots short of the left half, where the debug overlay writes.
    g.songNoticeText = "The Quillmarsh Avalanche Orchestra - A Very Long Winter Night Above The Tree Line";
    std::vector<eng::Draw2D> cut = HudFrame();
    EXPECT_THAT(CharactersAt(cut, 72), ::testing::EndsWith("..."));
    for (const eng::Draw2D& d : cut) {
        if (d.kind == eng::Draw2D::Kind::kTexture && d.y1 == 72) {
            EXPECT_GE(d.x1, 448);
        }
    }
    expectClear(cut);
    g.songNoticeText = "Quillmarsh - Powder Run";
    // Coming in from the right edge, then gone after a few seconds.
    g.songNoticeTime = TimeOfDay() - 0.1f;
    std::vector<eng::Draw2D> sliding = Pictures(HudFrame(), "HUDm");
    ASSERT_FALSE(sliding.empty());
    EXPECT_GT(sliding[0].x1, Pictures(draws, "HUDm")[0].x1 + 100);
    g.songNoticeTime = TimeOfDay() - 5;
    EXPECT_EQ(CharactersAt(HudFrame(), 72), "");
    // Not over the pause menu.
    g.songNoticeTime = TimeOfDay() - 2;
    g.gamePaused = true;
    EXPECT_EQ(CharactersAt(HudFrame(), 72), "");
}

}  // namespace
