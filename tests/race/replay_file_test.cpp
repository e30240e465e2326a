// The replay file: written and read back the same, the input a hook changed,
// the record's lines, and a damaged file refused with its line.
#include <cmath>

#include <gmock/gmock.h>

#include "state/game_state.h"
#include "state/replay_file.h"
#include "race/run_replay.h"
#include "state/state_fields.h"

using ::testing::HasSubstr;

namespace {

// Builds the replay that the round-trip test and the damage test share. Both search its written
// text for exact pieces such as "hooks 4", "+57 -42" and "t16.709", so a value changed here has to
// be changed in those searches too. Its four hooks cover a hook with a time, an empty one, one
// with each kind of input and one with a frame length of its own.
ReplayFile Sample() {
    ReplayFile r;
    r.level = "my \"own\" course.lvl";
    r.levelCheck = 0x81fd895d8b28d547ull;
    r.difficulty = "hard";
    r.date = "2026-12-19 14:03:22";
    r.finished = true;
    r.time = 63.99f;
    r.levelSeed = 3270703858188251267ull;
    r.runSeed = 33548064959072875ull;
    // Rounded to 43200.4 this would become a neighbouring double, which the exact comparison of
    // the clock in the round-trip test would catch.
    r.clock = 43200.399999999994;
    // The two actors stand far apart, so a reader that packed the used slots together would fail
    // the check of actors[16].
    r.actors[0] = {"MainGoing", 1.5f, 1};
    r.actors[16] = {"StandingIdle", 0.25f, 30};
    r.input.keys = {{42, '+'}};
    r.state = {"riderX 2154.13", "currentAnim \"MainGoing\"", "sprayOrigin.x -2"};
    ReplayHook first;
    first.newAdvance = true;
    first.advanceMs = 1000.0 / 30;
    ReplayHook busy;
    // This hook is written as "+57 -42 p28 m-3,7 w240 b1+ b2-": the keys keep the order given
    // here, and the buttons are counted from one in the text but from zero in the array.
    busy.keys = {{57, '+'}, {42, '-'}, {28, 'p'}};
    busy.mouseDX = -3, busy.mouseDY = 7, busy.wheel = 240;
    busy.buttons[0] = 1, busy.buttons[1] = -1;
    ReplayHook slow;
    // The f part of the line comes from ownFrame. The first hook leaves it unset and is written
    // with its t alone.
    slow.newAdvance = true, slow.advanceMs = 16.709, slow.ownFrame = true, slow.frameMs = 250.001;
    r.hooks = {first, ReplayHook(), busy, slow};
    r.animations = {"MainGoing", "Jump"};
    r.poses = {{0, 2154.1f, 4122.7f, 420, -0.241f, 0, 1}, {0.067f, 2155, 4120, 430.5f, -0.25f, 1, 2.5f}};
    return r;
}

// Goes from the struct to text, back to a struct and to text once more. The fields are compared
// one by one so that a failure names the field, and the final comparison of the two texts also
// covers what has no check of its own, such as the input keys and the animation names.
TEST(ReplayFileTest, AReplayReadsBackAsItWasWritten) {
    const ReplayFile w = Sample();
    const std::string text = ReplayText(w);
    EXPECT_THAT(text, HasSubstr("\n.\n"));
    EXPECT_THAT(text, HasSubstr("\n+57 -42 p28 m-3,7 w240 b1+ b2-\n"));
    EXPECT_THAT(text, HasSubstr("\nt16.709 f250.001\n"));
    ReplayFile r;
    std::string error;
    ASSERT_TRUE(ReadReplayText(text, "replay x", &r, &error)) << error;
    EXPECT_EQ(r.level, w.level);
    EXPECT_EQ(r.levelCheck, w.levelCheck);
    EXPECT_EQ(r.difficulty, "hard");
    EXPECT_TRUE(r.finished);
    EXPECT_DOUBLE_EQ(r.time, w.time);
    EXPECT_EQ(r.levelSeed, w.levelSeed);
    EXPECT_EQ(r.runSeed, w.runSeed);
    EXPECT_EQ(r.clock, w.clock) << "the time of day reads back to the last bit";
    EXPECT_EQ(r.actors[0].animation, "MainGoing");
    EXPECT_FLOAT_EQ(r.actors[16].speed, 30);
    EXPECT_EQ(r.state, w.state);
    ASSERT_EQ(r.hooks.size(), 4u);
    // Compared without tolerance: 1000.0 / 30 is written as 33.333333333333336, enough digits to
    // give the same double again.
    EXPECT_EQ(r.hooks[0].advanceMs, 1000.0 / 30);
    EXPECT_FALSE(r.hooks[1].newAdvance);
    ASSERT_EQ(r.hooks[2].keys.size(), 3u);
    EXPECT_EQ(r.hooks[2].keys[2].change, 'p');
    EXPECT_EQ(r.hooks[2].wheel, 240);
    EXPECT_EQ(r.hooks[2].buttons[1], -1);
    EXPECT_EQ(r.hooks[3].frameMs, 250.001);
    ASSERT_EQ(r.poses.size(), 2u);
    EXPECT_EQ(r.poses[1].animation, 1);
    // A pose may lose a little in the text, hence the tolerance. The rounding still has to be
    // stable, because writing the value just read must give the same text.
    EXPECT_NEAR(r.poses[1].z, 430.5f, 0.05f);
    EXPECT_EQ(ReplayText(r), text) << "and writes the same again";
}

// Takes the difference of two input states, checks its written line, then plays it onto the first
// state and expects the second. A hook means something only together with the state it started
// from.
TEST(ReplayFileTest, AHookIsWhatChangedOfTheInput) {
    eng::InputState before, after;
    before.keys[30] = true;  // A held
    before.pressedSinceRead[30] = true;
    // Nonzero starting values tell a difference from a total: the mouse goes from 4 to 9 and is
    // written as 5, and the wheel goes from 120 to 0 and is written as -120.
    before.mouseDX = 4;      // left from the frame before, not yet read
    before.wheel = 120;
    after = before;
    after.keys[30] = false;                     // A let go
    // Going down sets both the held and the pressed flag, yet the line says just "+57", so
    // applying a "+" has to set both again.
    after.keys[57] = after.pressedSinceRead[57] = true;  // Space down
    // Pressed without being held at the second hook: comparing held keys alone would miss this
    // tap, so it gets the "p" form.
    after.pressedSinceRead[28] = true;          // Enter tapped between the hooks
    after.mouseDX = 9, after.mouseDY = -2;
    after.button2 = true;
    after.wheel = 0;
    ReplayHook h;
    DiffInput(before, after, &h);
    std::string line;
    AppendHookLine(h, &line);
    EXPECT_EQ(line, "p28 -30 +57 m5,-2 w-120 b2+\n");
    // Playback starts from the same earlier state, since the hook adds to what is there: 4 + 5
    // gives 9 for the mouse and 120 - 120 gives 0 for the wheel.
    eng::InputState played = before;
    ApplyInput(h, &played);
    EXPECT_EQ(played.keys, after.keys);
    EXPECT_EQ(played.pressedSinceRead, after.pressedSinceRead);
    EXPECT_EQ(played.mouseDX, 9);
    EXPECT_EQ(played.mouseDY, -2);
    EXPECT_EQ(played.wheel, 0);
    EXPECT_TRUE(played.button2);
    // The hook is used again while it still holds the earlier changes, so DiffInput must clear it
    // before filling it. The line is cleared by hand because AppendHookLine adds to the end.
    DiffInput(after, after, &h);
    line.clear();
    AppendHookLine(h, &line);
    EXPECT_EQ(line, ".\n");
}

TEST(ReplayFileTest, ADamagedReplayIsRefusedWithItsLine) {
    const std::string good = ReplayText(Sample());
    // Replaces the first match in a fresh copy of the good text, so each case has a single fault.
    // The check reports a search string that the sample's text does not contain.
    auto withLine = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    const std::string hooksAt = good.substr(0, good.find("hooks 4"));
    // The line number of "hooks 4" is the number of newlines before it plus one. The hooks follow
    // one to a line, so the busy third hook is at hooksLine + 3 and the slow fourth at hooksLine +
    // 4.
    const int hooksLine = static_cast<int>(std::count(hooksAt.begin(), hooksAt.end(), '\n')) + 1;
    // The messages are parts to look for, not whole errors. With "hooks 9" the reader takes the
    // line after the fourth hook for a fifth one, so it complains about the input "animations";
    // cut before "+57", the text has two hooks left of the four it promises.
    struct Damage {
        std::string text;
        std::string message;
    } cases[] = {
        {"a shopping list\n", "replay x line 1: not a Frostrike replay"},
        {withLine("frostrike replay 1", "frostrike replay 2"), "replay x line 1: a replay of format 2; this game plays format 1"},
        {withLine("\n+57 -42", "\n+57 -942"), "replay x line " + std::to_string(hooksLine + 3) + ": bad key \"-942\""},
        {withLine("\nt16.709", "\nt16.7x9"), "replay x line " + std::to_string(hooksLine + 4) + ": bad time \"t16.7x9\""},
        {withLine("\nseeds ", "\nseedz "), "replay x line 7: unknown line \"seedz"},
        {good.substr(0, good.find("\n+57")), "ends after 2 of its 4 hooks"},
        {withLine("hooks 4", "hooks 9"), "unknown input \"animations\""},
        {good.substr(0, good.size() - 4), "ends before its end"},
        {withLine("level-check 81fd895d8b28d547\n", ""), "the replay's head is not complete"},
        {withLine("hooks 4\nt33.333333333333336\n", "hooks 4\n+3\n"), "the first hook gives no time"},
    };
    for (const Damage& d : cases) {
        ReplayFile r;
        std::string error;
        EXPECT_FALSE(ReadReplayText(d.text, "replay x", &r, &error)) << d.message;
        EXPECT_THAT(error, HasSubstr(d.message));
    }
}

TEST(ReplayFileTest, TheRecordIsCarriedExactlyAsLines) {
    // The record is one shared object, so values left by an earlier test would otherwise show up
    // among the lines.
    ResetGameStateForTests();
    auto& g = G();
    g.riderX = 2154.13f;
    g.riderZ = -0.0f;  // a negative zero stays one
    // Below the smallest normal float, so it is lost if the text or the reading rounds tiny values
    // to zero.
    g.lookPitch = 1e-38f;
    // Quotes and a backslash inside the value must be escaped in the line, or the string would end
    // early when read.
    g.currentAnim = "Say \"hi\" \\";
    g.enemyHealth(3) = 7;
    g.sprayOrigin = {1, -2, 3.5f};
    g.terrainPick = CollisionResult(true, {4, 5, 6});
    g.reloading = true;
    g.trees(5).x = 99;  // the level's own: not carried
    g.dataPath = "/somewhere/";
    std::vector<std::string> leftOut;
    std::vector<std::string> lines = RecordLines(g, ReplayCarries, &leftOut);
    // Stays empty although treeX and dataPath are not carried, so the filter's refusals are not
    // reported here.
    EXPECT_TRUE(leftOut.empty());
    EXPECT_THAT(lines, ::testing::Contains("enemyHealth(3) 7"));
    EXPECT_THAT(lines, ::testing::Contains("sprayOrigin.y -2"));
    EXPECT_THAT(lines, ::testing::Contains("riderZ -0"));
    for (const std::string& line : lines) {
        EXPECT_THAT(line, ::testing::Not(HasSubstr("treeX"))) << line;
        EXPECT_THAT(line, ::testing::Not(HasSubstr("dataPath"))) << line;
    }
    // Put on a record that differs everywhere, the lines make it the same again.
    std::vector<std::string> names = FieldNames();
    // Dumps each carried field by name, so the comparison also reaches fields that this test never
    // sets.
    auto dumpAll = [&] {
        std::string all;
        for (const std::string& name : names) {
            if (!ReplayCarries(name.c_str())) continue;
            std::string json, error;
            if (DumpField(G(), name, std::nullopt, &json, &error)) all += name + "=" + json + "\n";
        }
        return all;
    };
    const std::string wanted = dumpAll();
    g.riderX = 1, g.riderZ = 5, g.lookPitch = 2, g.currentAnim = "x", g.enemyHealth(3) = 0, g.enemyHealth(4) = 3;
    g.sprayOrigin = {}, g.terrainPick = CollisionResult(), g.reloading = false, g.health = 0.3f;
    // The zeroing has to come before the lines: a field that no line names would otherwise keep
    // the value dirtied above, such as enemyHealth(4) at 3.
    ZeroRecordFields(g, ReplayCarries);
    for (const std::string& line : lines) {
        std::string error;
        EXPECT_TRUE(ApplyRecordLine(g, line, ReplayCarries, &error)) << line << ": " << error;
    }
    EXPECT_EQ(dumpAll(), wanted);
    // Checked by its sign bit because -0.0 compares equal to 0.0.
    EXPECT_TRUE(std::signbit(g.riderZ));
    EXPECT_FLOAT_EQ(g.trees(5).x, 99) << "the level's tables are left alone";
    std::string error;
    // Three ways to be refused: a real field that replays do not carry, a value that is not a
    // number, and a name that is not known.
    EXPECT_FALSE(ApplyRecordLine(g, "treeX(5) 3", ReplayCarries, &error));
    EXPECT_THAT(error, HasSubstr("no field a replay sets"));
    EXPECT_FALSE(ApplyRecordLine(g, "riderX fast", ReplayCarries, &error));
    EXPECT_FALSE(ApplyRecordLine(g, "nosuchfield 1", ReplayCarries, &error));
}

// A replay saved while the record still kept the fields nothing read names
// them; it loads, and the lines for them change nothing.
TEST(ReplayRecordLines, FieldsTheRecordNoLongerKeepsAreSkippedQuietly) {
    ResetGameStateForTests();
    auto& g = G();
    g.riderX = 7;
    for (const char* line : {"loopIndex 3", "loopIndex2 4", "loopIndex3 -2", "plumeAgeStep 5", "iceShotX 1.5",
                             "iceShotY 2", "iceShotZ -3", "enemyToRider.x 0.5", "enemyToRider.z -1",
                             "treeSizeFactor 2.5", "enemyFlashX 2000", "enemyFlashY 59", "enemyFlashZ 2010"}) {
        // The marker text shows that a skipped line leaves the error string alone, where an
        // unknown name such as nosuchfield is refused.
        std::string error = "untouched";
        EXPECT_TRUE(ApplyRecordLine(g, line, ReplayCarries, &error)) << line << ": " << error;
        EXPECT_EQ(error, "untouched") << line;
    }
    EXPECT_FLOAT_EQ(g.riderX, 7);
    std::vector<std::string> leftOut;
    for (const std::string& line : RecordLines(g, ReplayCarries, &leftOut))
        EXPECT_THAT(line, ::testing::Not(::testing::AnyOf(HasSubstr("loopIndex"), HasSubstr("iceShot"),
                                                          HasSubstr("enemyToRider"), HasSubstr("plumeAgeStep"),
                                                          HasSubstr("treeSizeFactor"), HasSubstr("enemyFlashX"),
                                                          HasSubstr("enemyFlashY"), HasSubstr("enemyFlashZ"))));
}

}  // namespace
