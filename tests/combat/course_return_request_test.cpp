// The way back from being stuck: Backspace returns the rider to the course
// the way leaving it does, and a rider pinned against an object is offered it.
#include <cmath>
#include <vector>

#include "combat_fixture.h"
#include "frame/frame_steps.h"
#include "frame/numbers.h"
#include "frame/procedures.h"
#include "rider/course_return_request.h"

namespace {

constexpr int kBackspace = 14;

class CourseReturnRequestTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        auto& g = G();
        eng::SetScriptFrameMs(100);
        g.riderX = 1000;
        g.riderZ = 1000;
        g.airborne = false;
        g.pathNodeX(1) = 1200;
        g.pathNodeZ(1) = 1000;
        g.pathNodeHeading(1) = 0.5f;
        g.pathNodeCount = 1;
        OnEachFrame([this] { frames.push_back(eng::LastFrame()); });
    }
    // The frame's additions after the controls are read, as the run has them.
    void AfterControls() { RunFrameAdditionsAfter(kStepPollControls); }
    bool Returned() const { return G().riderX == 1200; }
    std::vector<eng::FrameRecord> frames;
};

TEST_F(CourseReturnRequestTest, BackspaceReturnsTheRiderOncePerPressWithTheFadesAndTheirTime) {
    auto& g = G();
    g.wipedOut = true;  // pinned and crashing over and over
    g.currentAnim = "Collision";
    g.clockSeconds = 10;
    g.clockLastTime = TimeOfDay();
    AfterControls();
    EXPECT_FALSE(Returned()) << "no key, no return";
    eng::ScriptKey(kBackspace, true);
    AfterControls();
    EXPECT_TRUE(Returned());
    EXPECT_EQ(g.currentAnim, "MainGoing");
    EXPECT_FALSE(g.wipedOut);
    // The return's own fades, over the HUD, whose clock runs on through them.
    bool faded = false;
    for (const eng::FrameRecord& f : frames)
        for (const eng::Draw2D& d : f.draws) faded = faded || d.texture == "reset1";
    EXPECT_TRUE(faded);
    EXPECT_GT(g.clockSeconds, 10.9f);
    // Held, it asks no more.
    g.riderX = 1000;
    AfterControls();
    EXPECT_FALSE(Returned());
    eng::ScriptKey(kBackspace, false);
    AfterControls();
    eng::ScriptKey(kBackspace, true);
    AfterControls();
    EXPECT_TRUE(Returned()) << "pressed again";
}

TEST_F(CourseReturnRequestTest, NotForTheDeadTheFlyingOrALevelWithoutPathNodes) {
    auto& g = G();
    struct Case {
        const char* what;
        void (*arrange)();
    };
    for (Case c : {Case{"dead", [] { G().currentAnim = "Dead"; }}, Case{"in the air", [] { G().airborne = true; }},
                   Case{"no path nodes", [] { G().pathNodeCount = 0; }}}) {
        g.currentAnim = "MainGoing";
        g.airborne = false;
        g.pathNodeCount = 1;
        g.riderX = 1000;
        c.arrange();
        eng::ScriptKey(kBackspace, true);
        EXPECT_FALSE(CourseReturnRequested()) << c.what;
        eng::ScriptKey(kBackspace, false);
        CourseReturnRequested();
    }
}

TEST_F(CourseReturnRequestTest, ARiderPinnedAgainstAnObjectWhilePushingOnIsOfferedTheWayBack) {
    auto& g = G();
    double clock = 1000;
    auto frame = [&](bool pushing, bool struck, float x = 1000) {
        eng::SetScriptClock(clock);
        g.speedHeld = pushing;
        g.riderX = x;
        if (struck) NoteObjectStruck();
        WatchForStuckRider();
        clock += 1.0 / 30;
    };
    for (int i = 0; i < 85; ++i) frame(true, i % 3 == 0);  // not quite three seconds
    EXPECT_FALSE(CourseReturnOffered());
    for (int i = 0; i < 10; ++i) frame(true, i % 3 == 0);
    EXPECT_TRUE(CourseReturnOffered());
    // Riding away ends it, and so does letting go of the speed control.
    frame(true, true, 1100);
    EXPECT_FALSE(CourseReturnOffered());
    for (int i = 0; i < 100; ++i) frame(i < 30, true, 1100);
    EXPECT_FALSE(CourseReturnOffered()) << "not pushing for over a second";
    // Standing still without anything in the way is no reason.
    for (int i = 0; i < 120; ++i) frame(true, false, 1100);
    EXPECT_FALSE(CourseReturnOffered());
}

}  // namespace
