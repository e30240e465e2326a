// A bad level file, or a level's bad map, ends the program with a message
// naming the file and, for the level file itself, the line.
#include <gtest/gtest.h>

#include "state/game_state.h"
#include "world/world.h"
#include "scratch_data.h"

namespace {

std::string Header(const std::string& map = "bluebird") { return "\"" + map + "\"\r\n1.0\r\n1\r\n#FALSE#\r\n0,0,0,0\r\n"; }

// The count is both written and obeyed, so the section agrees with itself. It adds no < END >; a
// caller that wants one appends it.
std::string Records(const std::string& tag, int count, const std::string& record) {
    std::string text = "\"" + tag + "\"\r\n" + std::to_string(count) + "\r\n";
    for (int i = 0; i < count; ++i) text += record + "\r\n";
    return text;
}

struct BadLevel {
    const char* what;
    std::string text;
    const char* message;
};

class LevelFiles : public ::testing::Test {
protected:
    void SetUp() override { StartGameOver(data_.Folder()); }
    void Load(const std::string& name) {
        G().levelFile = name;
        LoadLevel();
    }
    ScratchData data_{"levels"};
};

TEST_F(LevelFiles, EachBadLevelEndsTheProgramNamingTheFileAndLine) {
    const BadLevel cases[] = {
        {"more danger signs than the table holds", Header() + Records("< DANGERSIGNS >", 31, "1,2,3") + "\"< END >\"",
         R"(Levels.bad\.lvl line 7: < DANGERSIGNS > has 31 records, at most 30)"},
        {"more trees than the table holds", Header() + Records("< TREES >", 801, "1,2,3,0"),
         R"(Levels.bad\.lvl line 7: < TREES > has 801 records, at most 800)"},
        {"the end before < END >", Header() + Records("< ICE >", 1, "0,0,10,10,5"),
         R"(Levels.bad\.lvl line 8: ends before < END >)"},
        {"a record cut short at the end", Header() + Records("< FENCES >", 2, "0,0,0,10,0,0,1,0").substr(0, 70),
         R"(Levels.bad\.lvl line [0-9]+: ends before < END >)"},
        {"a word for a number", Header() + "\"< ENEMIES >\"\r\n1\r\n1,2,three,0,0,1\r\n\"< END >\"",
         R"(Levels.bad\.lvl line 8: expected a number for the enemy 1's z, found "three")"},
        {"a fraction for a count", Header() + "\"< TREES >\"\r\n2.5\r\n", R"(Levels.bad\.lvl line 7: expected the number of records)"},
        {"a quote left open", Header() + "\"< TREES >\r\n", R"(Levels.bad\.lvl line 6: the quoted text is not closed)"},
        {"an empty file", "", R"(Levels.bad\.lvl line 1: ends before < END >)"},
        {"a missing height map", Header("nowhere") + "\"< END >\"", R"(Maps.nowhere\.hmi)"},
    };
    for (const BadLevel& bad : cases) {
        SCOPED_TRACE(bad.what);
        data_.Replace("Levels/bad.lvl", bad.text);
        EXPECT_EXIT(Load("bad.lvl"), ::testing::ExitedWithCode(1), bad.message);
    }
}

TEST_F(LevelFiles, AMissingLevelFileIsNamed) {
    // With no text to point into, the message gives the file and no line.
    EXPECT_EXIT(Load("gone.lvl"), ::testing::ExitedWithCode(1), R"(Levels.gone\.lvl: missing)");
}

TEST_F(LevelFiles, ACourseWithABadMapEndsTheProgramNamingTheMap) {
    data_.Cut("Maps/bluebird.hmi", 5000);
    EXPECT_EXIT(Load("bluebird.lvl"), ::testing::ExitedWithCode(1), R"(bluebird\.hmi)");
    data_.Replace("Maps/bluebirdHUD.dds", "DDS garbage");
    // The height map is put back from a fresh scratch folder first; otherwise the load could still
    // end on it and never show what the bad HUD map does.
    data_.Replace("Maps/bluebird.hmi", ScratchData("map").Read("Maps/bluebird.hmi"));
    EXPECT_EXIT(Load("bluebird.lvl"), ::testing::ExitedWithCode(1), R"(bluebirdHUD\.dds)");
}

TEST_F(LevelFiles, EveryShippedCourseLoadsAfterABadOneWasRefused) {
    data_.Replace("Levels/bad.lvl", Header() + "\"< TREES >\"\r\n1\r\n");
    EXPECT_EXIT(Load("bad.lvl"), ::testing::ExitedWithCode(1), "ends before < END >");
    for (const char* course : {"bluebird.lvl", "nightshift.lvl", "snowdrift.lvl", "whiteout.lvl", "widowmaker.lvl"}) {
        SCOPED_TRACE(course);
        // These loads run in the test's own process, one after another over the same game state,
        // so each must cope with what the course before it left.
        Load(course);
        EXPECT_GT(G().pathNodeCount, 0);
    }
}

}  // namespace
