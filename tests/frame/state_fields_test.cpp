/*
 * Exercises access to the game state by name: SetField parses a script's text into one field, and
 * DumpField renders a field as JSON, both on the record that G() returns. The fixture resets that
 * shared record before each test, and its helpers already expect a dump to succeed and a set to
 * fail. The accept and reject tables are walked in loops over one record, so what a row stores is
 * still there for the rows after it. Several tests use only one direction, writing the record
 * directly before a dump or reading it directly after a set, so that matching mistakes in the two
 * directions can't cancel out.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/game_state.h"
#include "state/state_fields.h"

namespace {

using ::testing::HasSubstr;

class StateFieldsTest : public ::testing::Test {
protected:
    // The tests write through G() into a record that outlives them, so without this reset an
    // infinite riderX from one test would still be there in the next.
    void SetUp() override { ResetGameStateForTests(); }

    // Leaving out the index asks for the whole field, which for an array means all its elements. A
    // failed dump is recorded but doesn't end the test, so the caller's own comparison still runs.
    static std::string Dump(const std::string& name, std::optional<int> index = std::nullopt) {
        std::string json, error;
        EXPECT_TRUE(DumpField(G(), name, index, &json, &error)) << name << ": " << error;
        return json;
    }
    // Expects a refusal and hands the message back for the caller to match. The set is a real one:
    // a value accepted by mistake stays in the record, which is why the reject test also looks at
    // the record at the end.
    static std::string SetError(const std::string& name, std::optional<int> index, const std::string& value) {
        std::string error;
        EXPECT_FALSE(SetField(G(), name, index, value, &error)) << name << " accepted " << value;
        return error;
    }
};

struct SetCase {
    const char* name;
    std::optional<int> index;
    const char* value;
    const char* dumped;  // the dump after the set
};

// Values the script writes, and what a dump shows afterwards.
const SetCase kAccepted[] = {
    {"menuChoice", {}, "3", "3"},
    {"menuChoice", {}, "-32768", "-32768"},
    {"menuChoice", {}, "32767", "32767"},
    {"menuChoice", {}, "+7", "7"},
    {"menuChoice", {}, "4.0", "4"},
    {"capturedKey", {}, "2147483647", "2147483647"},
    {"capturedKey", {}, "-2147483648", "-2147483648"},
    {"mouseDX", {}, "-40", "-40"},
    {"riderX", {}, "0.1", "0.100000001"},
    {"riderX", {}, "-2.5", "-2.5"},
    {"riderX", {}, "1e3", "1000"},
    {"riderX", {}, "123456789", "123456792"},
    {"TimeElapsed", {}, "0.5", "0.5"},
    {"Slope", {}, "-0", "-0"},
    {"airborne", {}, "true", "true"},
    {"airborne", {}, "false", "false"},
    {"levelFile", {}, R"("MainMenu\\MainMenu.lvl")", R"("MainMenu\\MainMenu.lvl")"},
    {"hudText", {}, R"("say \"hi\"")", R"("say \"hi\"")"},
    {"hudText", {}, R"("")", R"("")"},
    {"hudText", {}, R"("two words")", R"("two words")"},
    {"enemyHealth", 0, "15", "15"},
    {"enemyHealth", 50, "-3", "-3"},
    {"weaponFireInterval", 1, "0.07", "0.0700000003"},
    {"menuItemConfirms", 20, "true", "true"},
    {"plumeKind", 9, R"("smoke")", R"("smoke")"},
    {"savedKeys", 12, "57", "57"},
    {"sprayOrigin.y", {}, "10", "10"},
    {"sunLight.type", {}, "3", "3"},
    {"sunLight.diffuse.r", {}, "2.5", "2.5"},
    {"floodlightLight.position.x", {}, "200", "200"},
    {"terrainPick.hit", {}, "true", "true"},
    {"terrainPick.point.z", {}, "-8", "-8"},
};

// Reads each value back under the same name and index it was set with. The checks don't stop the
// test, so one bad row doesn't hide the others.
TEST_F(StateFieldsTest, AcceptedValuesReadBackAsJson) {
    for (const SetCase& c : kAccepted) {
        std::string error;
        EXPECT_TRUE(SetField(G(), c.name, c.index, c.value, &error)) << c.name << " = " << c.value << ": " << error;
        EXPECT_EQ(Dump(c.name, c.index), c.dumped) << c.name << " = " << c.value;
    }
}

// Looks at the record's own members instead of a dump, so a set and a dump that agreed on the
// wrong place would still be caught. The numbers used are exact in a Single, which allows plain
// equality.
TEST_F(StateFieldsTest, SetWritesTheRecordItself) {
    std::string error;
    ASSERT_TRUE(SetField(G(), "riderY", {}, "2.25", &error));
    ASSERT_TRUE(SetField(G(), "enemyHealth", 50, "9", &error));
    ASSERT_TRUE(SetField(G(), "currentAnim", {}, R"("Dead")", &error));
    ASSERT_TRUE(SetField(G(), "floodlightLight.position.y", {}, "100", &error));
    ASSERT_TRUE(SetField(G(), "terrainPick.point.x", {}, "4", &error));
    EXPECT_EQ(G().riderY, 2.25f);
    EXPECT_EQ(G().enemyHealth(50), 9);
    // The neighbour must keep its reset value; a set that was off by one in the array's base would
    // show up here.
    EXPECT_EQ(G().enemyHealth(49), 0);
    EXPECT_EQ(G().currentAnim, "Dead");
    EXPECT_EQ(G().floodlightLight.position.y, 100.0f);
    EXPECT_EQ(G().terrainPick.GetImpactPoint().x, 4.0f);
    // Setting one member of the pick must not turn on its hit flag as a side effect.
    EXPECT_FALSE(G().terrainPick.IsCollision());
}

// The message is matched as a part of the error, so a row can pin the whole sentence or just the
// piece that matters to it.
struct RejectCase {
    const char* name;
    std::optional<int> index;
    const char* value;
    const char* message;  // part of the error
};

// The rows keep different refusals apart: a number that parses but doesn't fit (32768 in an
// Integer), text that is not of the type at all (2.5 or three), and a name or index that leads to
// nothing settable. The range rows sit one step past the limits that kAccepted takes. For a
// Single, 1e39 still fits a double but not a float, while 1e400 overflows both, and the two must
// end in the same range error.
const RejectCase kRejected[] = {
    {"menuChoice", {}, "32768", "32768 is outside the range of menuChoice"},
    {"menuChoice", {}, "-32769", "outside the range"},
    {"menuChoice", {}, "99999999999999999999999", "outside the range"},
    {"menuChoice", {}, "2.5", "bad value 2.5 for menuChoice (an Integer: a whole number from -32768 to 32767)"},
    {"menuChoice", {}, "three", "bad value three for menuChoice"},
    {"menuChoice", {}, "", "bad value"},
    {"menuChoice", {}, "+-1", "bad value"},
    {"menuChoice", {}, " 3", "bad value"},
    {"capturedKey", {}, "2147483648", "outside the range of capturedKey (a Long"},
    {"riderX", {}, "1e39", "1e39 is outside the range of riderX (a Single)"},
    {"riderX", {}, "1e400", "outside the range"},
    {"riderX", {}, "inf", "bad value inf for riderX (a Single: a finite number)"},
    {"riderX", {}, "nan", "bad value"},
    {"riderX", {}, "0x10", "bad value"},
    {"riderX", {}, "1,5", "bad value"},
    {"airborne", {}, "True", "bad value True for airborne (a Boolean: true or false)"},
    {"airborne", {}, "1", "bad value"},
    {"levelFile", {}, "plain", "bad value plain for levelFile (a String"},
    {"levelFile", {}, "\"", "bad value"},
    {"levelFile", {}, R"("MainMenu\MainMenu.lvl")", "unknown escape \\M"},
    {"levelFile", {}, R"("a"b")", "bad value"},
    {"levelFile", {}, R"("abc\")", "bad value"},
    {"riderx", {}, "1", "unknown field \"riderx\" (did you mean riderX?)"},
    {"nosuchfield", {}, "1", "unknown field \"nosuchfield\""},
    {"riderX", 1, "1", "riderX is not an array"},
    {"enemyHealth", {}, "1", "enemyHealth is an array: set one element, enemyHealth(index) with the index from 0 to 50"},
    {"enemyHealth", 51, "1", "index 51 is outside the bounds of enemyHealth (0 to 50)"},
    {"enemyHealth", -1, "1", "index -1 is outside the bounds of enemyHealth (0 to 50)"},
    {"treeX", 0, "1", "index 0 is outside the bounds of treeX (1 to 800)"},
    {"enemyHealth", 3, "1.5", "bad value 1.5 for enemyHealth(3)"},
    {"riderModel", {}, "1", "riderModel is an engine object and can't be set"},
    {"treeMesh", 4, "1", "treeMesh(4) is an engine object"},
    {"sprayOrigin", {}, "1", "sprayOrigin has members; set one of them: sprayOrigin.name (x, y, z)"},
    {"sprayOrigin.w", {}, "1", "sprayOrigin has no member \"w\" (x, y, z)"},
    {"sprayOrigin.x.y", {}, "1", "sprayOrigin.x is a Single and has no members"},
    {"sunLight.diffuse.q", {}, "1", "sunLight.diffuse has no member \"q\" (r, g, b, a)"},
    {"sunLight.type", {}, "0.5", "bad value 0.5 for sunLight.type (a Long"},
    {"riderX.x", {}, "1", "riderX is a Single and has no members"},
    {"sprayOrigin.", {}, "1", "bad field name \"sprayOrigin.\""},
    {".x", {}, "1", "bad field name"},
    {"sunLight..type", {}, "1", "bad field name"},
};

TEST_F(StateFieldsTest, RejectedValuesExplainWhyAndLeaveTheRecordAlone) {
    // These values differ from what a reset leaves, so a refused set that cleared its field, or
    // stored part of the text before failing, would be noticed below.
    G().menuChoice = 5;
    G().riderX = 1.5f;
    G().levelFile = "before";
    G().enemyHealth(3) = 15;
    for (const RejectCase& c : kRejected) {
        EXPECT_THAT(SetError(c.name, c.index, c.value), HasSubstr(c.message)) << c.name << " = " << c.value;
    }
    EXPECT_EQ(G().menuChoice, 5);
    EXPECT_EQ(G().riderX, 1.5f);
    EXPECT_EQ(G().levelFile, "before");
    EXPECT_EQ(G().enemyHealth(3), 15);
    // This one was not seeded: it must still hold the reset's 0, although several rows tried to
    // write 1 through sprayOrigin.
    EXPECT_EQ(G().sprayOrigin.x, 0.0f);
}

// The naming faults of the reject table must be caught on the reading side as well. An engine
// object differs between the two: it can't be set, yet a dump of it alone works and gives null, so
// only asking for a member of it is an error here.
TEST_F(StateFieldsTest, DumpNamingFaultsAreErrorsToo) {
    struct Case {
        const char* name;
        std::optional<int> index;
        const char* message;
    };
    // The index rows use arrays with different first indexes: treeMesh starts at 0 and enemyActor
    // at 1, so 801 and 0 each lie just outside.
    for (const Case& c : {Case{"nosuch", {}, "unknown field \"nosuch\""},
                          Case{"timeElapsed", {}, "did you mean TimeElapsed?"},
                          Case{"health", 0, "health is not an array"},
                          Case{"treeMesh", 801, "index 801 is outside the bounds of treeMesh (0 to 800)"},
                          Case{"enemyActor", 0, "index 0 is outside the bounds of enemyActor (1 to 2)"},
                          Case{"sunLight.colour", {}, "sunLight has no member \"colour\""},
                          Case{"riderModel.x", {}, "riderModel is an engine object and has no members"}}) {
        std::string json = "untouched", error;
        EXPECT_FALSE(DumpField(G(), c.name, c.index, &json, &error)) << c.name;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.name;
    }
}

// Scripts written while the record kept the fields nothing read still run:
// setting one does nothing, a dump of one is null, and neither is listed.
TEST_F(StateFieldsTest, FieldsTheRecordNoLongerKeepsAreAcceptedAndHoldNothing) {
    const std::vector<std::string> names = FieldNames();
    for (const char* name : {"loopIndex", "loopIndex2", "loopIndex3", "plumeAgeStep", "iceShotX", "iceShotY",
                             "iceShotZ", "enemyToRider", "enemyToRider.x", "treeSizeFactor", "enemyFlashX",
                             "enemyFlashY", "enemyFlashZ"}) {
        std::string error;
        // A bare enemyToRider takes the 1 just as its x does, whereas a compound field that is
        // still kept, such as sprayOrigin, refuses a value without a member name.
        EXPECT_TRUE(SetField(G(), name, {}, "1", &error)) << name << ": " << error;
        EXPECT_EQ(Dump(name), "null") << name;
        EXPECT_EQ(std::count(names.begin(), names.end(), name), 0) << name;
    }
    // A near miss of an old name is still an unknown field.
    EXPECT_THAT(SetError("loopIndex4", {}, "1"), HasSubstr("unknown field \"loopIndex4\""));
}

// A level table's column is reached by its script name as an array of its
// own was: the element of the record, the table's bounds; and a value kept
// beside the table keeps bounds of its own.
TEST_F(StateFieldsTest, TableColumnsReachTheirRecordsWithTheirOwnBounds) {
    std::string error;
    // The sets stop the test on failure, because the checks after them would only repeat the same
    // fault. The neighbouring records (fence 11) and a neighbouring column (the tree's z) are
    // checked too, to show that exactly one value was written.
    ASSERT_TRUE(SetField(G(), "fenceKind", 12, "1", &error)) << error;
    ASSERT_TRUE(SetField(G(), "treeX", 3, "2.5", &error)) << error;
    ASSERT_TRUE(SetField(G(), "floodlightOut", 0, "true", &error)) << error;
    ASSERT_TRUE(SetField(G(), "enemyAimDistance", 50, "7", &error)) << error;
    EXPECT_EQ(G().fences(12).kind, 1);
    EXPECT_EQ(G().fences(11).kind, 0);
    EXPECT_EQ(G().trees(3).x, 2.5f);
    EXPECT_EQ(G().trees(3).z, 0.0f);
    EXPECT_TRUE(G().floodlights(0).out);
    EXPECT_EQ(G().enemies(50).aimDistance, 7.0f);
    // A JSON array counts from 0 and fenceKind from 1, so fence 12 is found at position 11.
    nlohmann::json kinds = nlohmann::json::parse(Dump("fenceKind"));
    ASSERT_EQ(kinds.size(), 500u);
    EXPECT_EQ(kinds[11], 1);
    EXPECT_EQ(kinds[10], 0);

    // Columns of one table may differ in their limits: treeX runs from 1 but treeMesh from 0, and
    // dangerSignX ends at 30 while dangerSignMesh goes on to 50.
    struct Bounds {
        const char* name;
        int lower, upper;
    };
    // Both ends of each range must work and the first index beyond each end must fail. For
    // treeMesh that means 0 and 800 pass, and -1 and 801 are refused.
    for (const Bounds& b : {Bounds{"treeX", 1, 800}, Bounds{"treeMesh", 0, 800}, Bounds{"dangerSignX", 1, 30},
                            Bounds{"dangerSignMesh", 1, 50}, Bounds{"floodlightX", 0, 100},
                            Bounds{"floodlightDistance", 1, 100}, Bounds{"snowMachineDamage", 0, 50},
                            Bounds{"snowMachineDistance", 1, 50}, Bounds{"enemyStartX", 1, 50},
                            Bounds{"enemyHealth", 0, 50}, Bounds{"bannerPicture", 1, 50}, Bounds{"bannerActor", 0, 50},
                            Bounds{"iceTop", 1, 100}, Bounds{"pathNodeHeading", 1, 500}}) {
        std::string json;
        EXPECT_TRUE(DumpField(G(), b.name, b.lower, &json, &error)) << b.name << ": " << error;
        EXPECT_TRUE(DumpField(G(), b.name, b.upper, &json, &error)) << b.name << ": " << error;
        const std::string range = " (" + std::to_string(b.lower) + " to " + std::to_string(b.upper) + ")";
        EXPECT_FALSE(DumpField(G(), b.name, b.lower - 1, &json, &error)) << b.name;
        // Compared in full, not as a part. The same error string is reused for each call, so
        // DumpField has to replace the text of an earlier failure and not append to it.
        EXPECT_EQ(error, "index " + std::to_string(b.lower - 1) + " is outside the bounds of " + b.name + range);
        EXPECT_FALSE(DumpField(G(), b.name, b.upper + 1, &json, &error)) << b.name;
        EXPECT_EQ(error, "index " + std::to_string(b.upper + 1) + " is outside the bounds of " + b.name + range);
    }
}

// JSON has no way to write infinity or NaN, so these become null and the dump stays parseable.
TEST_F(StateFieldsTest, SinglesThatJsonCannotHoldDumpAsNull) {
    G().riderX = std::numeric_limits<float>::infinity();
    G().riderY = -std::numeric_limits<float>::infinity();
    G().riderZ = std::nanf("");
    // The largest and the smallest positive Single are finite and must not be caught by the same
    // rule. The smallest would come out as 0 if subnormal values were flushed on the way.
    G().ang = std::numeric_limits<float>::max();
    G().turnchar = std::numeric_limits<float>::denorm_min();
    EXPECT_EQ(Dump("riderX"), "null");
    EXPECT_EQ(Dump("riderY"), "null");
    EXPECT_EQ(Dump("riderZ"), "null");
    EXPECT_EQ(Dump("ang"), "3.40282347e+38");
    EXPECT_EQ(Dump("turnchar"), "1.40129846e-45");
}

TEST_F(StateFieldsTest, StringsDumpAsEscapedJson) {
    // The length counts the characters up to and including the newline, without the literal's
    // closing null. It has to change together with the text: 24 would put a null character into
    // the string.
    G().hudText = std::string("tab\tquote\"back\\slash\x01\x1f\n", 23);
    std::string json = Dump("hudText");
    // Tab and newline have short JSON escapes; the control characters 1 and 31 have none and need
    // the four-digit form. In this raw literal the backslashes are plain characters of the
    // expected text.
    EXPECT_EQ(json, R"("tab\tquote\"back\\slash\u0001\u001f\n")");
    // Parsing the dump must give the original back, which shows that the escapes are real JSON and
    // not merely the text expected above.
    EXPECT_EQ(nlohmann::json::parse(json).get<std::string>(), G().hudText);
}

TEST_F(StateFieldsTest, WholeArrayDumpsInIndexOrder) {
    G().weaponClip(0) = 12;
    G().weaponClip(1) = 32;
    // The element at the array's first index comes first, and untouched elements are written out
    // as well, as the four zeros of aimedEnemy show.
    EXPECT_EQ(Dump("weaponClip"), "[12,32]");

    G().aimedEnemy(0) = 7;
    G().aimedEnemy(5) = -2;
    EXPECT_EQ(Dump("aimedEnemy"), "[7,0,0,0,0,-2]");

    G().menuItemConfirms(1) = true;
    // Indexes run from 1 to 20 here, so the front of the JSON array is element 1, the one just
    // set, and the back is element 20.
    nlohmann::json confirms = nlohmann::json::parse(Dump("menuItemConfirms"));
    ASSERT_EQ(confirms.size(), 20u);
    EXPECT_EQ(confirms.front(), true);
    EXPECT_EQ(confirms.back(), false);

    G().plumeKind(0) = "snow";
    G().plumeKind(9) = "smoke";
    nlohmann::json kinds = nlohmann::json::parse(Dump("plumeKind"));
    ASSERT_EQ(kinds.size(), 10u);
    EXPECT_EQ(kinds[0], "snow");
    EXPECT_EQ(kinds[9], "smoke");

    // The last tree has index 800 and lands at position 799, since treeX starts at 1. The value
    // 0.25 is exact in a Single, so it compares equal to the double.
    G().trees(800).x = 0.25f;
    nlohmann::json trees = nlohmann::json::parse(Dump("treeX"));
    ASSERT_EQ(trees.size(), 800u);
    EXPECT_EQ(trees[799], 0.25);

    nlohmann::json meshes = nlohmann::json::parse(Dump("treeMesh"));
    // One more entry than treeX, because treeMesh also has an element 0. Elements without an
    // object still take up their place as null, which keeps positions and indexes in step.
    ASSERT_EQ(meshes.size(), 801u);
    EXPECT_TRUE(meshes[0].is_null());
}

TEST_F(StateFieldsTest, CompoundValuesDumpAsObjects) {
    G().sprayOrigin = Vector{1.5f, -2, 0.1f};
    // Compared as text, so the order of the members counts. The parsed comparisons further down
    // ignore order.
    EXPECT_EQ(Dump("sprayOrigin"), R"({"x":1.5,"y":-2,"z":0.100000001})");
    EXPECT_EQ(Dump("sprayOrigin.z"), "0.100000001");

    // The pick is built through its constructor and read elsewhere through getters, yet scripts
    // see it as the two members hit and point, with the point nested as an object of its own.
    G().terrainPick = CollisionResult(true, Vector{3, 4, 5});
    EXPECT_EQ(Dump("terrainPick"), R"({"hit":true,"point":{"x":3,"y":4,"z":5}})");

    G().floodlightLight.type = 1;
    G().floodlightLight.diffuse = Color4{0.5f, 0.5f, 0.5f, 1};
    G().floodlightLight.range = 200;
    // Parsed so that the checks can pick out single members without fixing the full list or order
    // of a light's members. The position was never set and must still appear, as zeros.
    nlohmann::json light = nlohmann::json::parse(Dump("floodlightLight"));
    EXPECT_EQ(light["type"], 1);
    EXPECT_EQ(light["diffuse"]["a"], 1);
    EXPECT_EQ(light["range"], 200);
    EXPECT_EQ(light["position"], nlohmann::json::parse(R"({"x":0,"y":0,"z":0})"));
    EXPECT_EQ(Dump("floodlightLight.diffuse"), R"({"r":0.5,"g":0.5,"b":0.5,"a":1})");
}

// After a reset these fields hold no object, and asking for them must give null instead of an
// error. An array of them gives one null per element, so sndBoard shows its two.
TEST_F(StateFieldsTest, EngineObjectsWithoutAnObjectDumpAsNull) {
    for (const char* name : {"engine", "scene", "camera", "music", "soundListener", "riderModel", "terrain",
                             "explosionMesh", "sndJump", "sndBlower"}) {
        EXPECT_EQ(Dump(name), "null") << name;
    }
    EXPECT_EQ(Dump("enemyActor", 2), "null");
    EXPECT_EQ(Dump("sndBoard"), "[null,null]");
}

}  // namespace
