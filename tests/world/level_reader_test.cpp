// The level reader: values, their separators and types, and the messages
// that point a modder at the wrong value.
#include <string>

#include "state/game_state.h"
#include "world/level_reader.h"
#include "world_fixture.h"

namespace {

class LevelReaderTest : public WorldTest {
protected:
    // Each call overwrites the same Levels/test.lvl. The second argument is the name shown in
    // messages, and the expected patterns match its backslash with a dot.
    LevelReader Reader(const std::string& text) {
        WriteFile("Levels/test.lvl", text);
        return LevelReader(dataFolder + "Levels\\test.lvl", "Levels\\test.lvl");
    }
};

TEST_F(LevelReaderTest, ValuesAreSeparatedByCommasAndLineEnds) {
    LevelReader file = Reader("  canyon ,0.5,\r\n2,  #TRUE#\n\n\r\n-12.25,\"a, quoted\" , 3E-02\r.5");
    EXPECT_EQ(file.ReadText("a"), "canyon");
    EXPECT_FLOAT_EQ(file.ReadSingle("b"), 0.5f);
    EXPECT_EQ(file.ReadInteger("c"), 2);
    EXPECT_TRUE(file.ReadBoolean("d"));
    EXPECT_FLOAT_EQ(file.ReadSingle("e"), -12.25f);
    EXPECT_EQ(file.Line(), 5);  // blank lines and CR LF, LF and lone CR each count once
    EXPECT_EQ(file.ReadText("f"), "a, quoted");
    EXPECT_FLOAT_EQ(file.ReadSingle("g"), 0.03f);
    EXPECT_FLOAT_EQ(file.ReadSingle("h"), 0.5f);
    EXPECT_EQ(file.Line(), 6);
    std::string more;
    // At the end of the file TryReadText returns false, where the other reads end the program.
    EXPECT_FALSE(file.TryReadText(&more));
}

TEST_F(LevelReaderTest, TagsKeepTheirInnerSpaces) {
    LevelReader file = Reader("< TREES >  ,<  TREES >\n\"< END >\"");
    EXPECT_EQ(file.ReadText("tag"), "< TREES >");
    EXPECT_EQ(file.ReadText("tag"), "<  TREES >");
    EXPECT_EQ(file.ReadText("tag"), "< END >");
}

TEST_F(LevelReaderTest, BooleansAreHashWordsOrNumbers) {
    // "0.0" must be false, so the text is judged by its numeric value and not compared with "0".
    const std::pair<const char*, bool> cases[] = {{"#TRUE#", true}, {"#FALSE#", false}, {"0", false},
                                                  {"1", true},      {"-1", true},       {"0.0", false}};
    for (const auto& [text, expected] : cases) {
        LevelReader file = Reader(text);
        EXPECT_EQ(file.ReadBoolean("flag"), expected) << text;
    }
}

TEST_F(LevelReaderTest, WholeNumbersRoundHalvesToEven) {
    // 2.5 gives 2, where rounding halves up would give 3, and 3.5 gives 4, where cutting off the
    // fraction would give 3.
    LevelReader file = Reader("2.5,3.5,-0.5,7");
    EXPECT_EQ(file.ReadInteger("a"), 2);
    EXPECT_EQ(file.ReadInteger("b"), 4);
    EXPECT_EQ(file.ReadInteger("c"), 0);
    EXPECT_EQ(file.ReadInteger("d"), 7);
}

struct BadValue {
    // An empty text stands for an empty file.
    const char* text;
    // A regular expression searched for in the error output, not plain text, so literal brackets
    // need escaping.
    const char* message;
};

TEST_F(LevelReaderTest, AValueOfTheWrongTypeEndsTheProgramNamingFileLineAndValue) {
    const BadValue cases[] = {
        {"\n\nabc", "Levels.test.lvl line 3: expected a number for the tree 1's z, found \"abc\""},
        {"12abc", "expected a number for the tree 1's z, found \"12abc\""},
        {"\"12\"", "expected a number for the tree 1's z, found \"12\""},
        {"nan", "found \"nan\""},
        {",", "expected a number for the tree 1's z, found nothing"},
        {"", "Levels.test.lvl line 1: ends before < END > \\(expected the tree 1's z\\)"},
    };
    for (const BadValue& c : cases) {
        // EXPECT_EXIT runs the statement in a child process, so the reader can end the program
        // with code 1 while the loop goes on to the next case.
        EXPECT_EXIT(Reader(c.text).ReadSingle("the tree 1's z"), ::testing::ExitedWithCode(1), c.message) << c.text;
    }
    EXPECT_EXIT(Reader("yes").ReadBoolean("the snowfall flag"), ::testing::ExitedWithCode(1),
                "expected #TRUE#, #FALSE# or a number for the snowfall flag, found \"yes\"");
    EXPECT_EXIT(Reader("40000").ReadInteger("the sky type"), ::testing::ExitedWithCode(1),
                "expected a whole number from -32768 to 32767 for the sky type, found \"40000\"");
    EXPECT_EXIT(Reader("\"open").ReadText("the map name"), ::testing::ExitedWithCode(1),
                "line 1: the quoted text is not closed on its line");
    EXPECT_EXIT(Reader("\"map\"x,1").ReadText("the map name"), ::testing::ExitedWithCode(1),
                "expected a comma or the line's end after the quoted text \"map\"");
}

TEST_F(LevelReaderTest, ACountAboveItsLimitEndsTheProgram) {
    // The limit itself is allowed: 900 against 800 fails, 800 below passes. A negative count gets
    // a different message, as it is no count at all.
    EXPECT_EXIT(Reader("\n\n900").ReadCount("< TREES >", 800), ::testing::ExitedWithCode(1),
                "Levels.test.lvl line 3: < TREES > has 900 records, at most 800");
    EXPECT_EXIT(Reader("-1").ReadCount("< ICE >", 100), ::testing::ExitedWithCode(1),
                "expected the number of records of < ICE >, found \"-1\"");
    EXPECT_EQ(Reader("800").ReadCount("< TREES >", 800), 800);
}

TEST_F(LevelReaderTest, AMissingFileEndsTheProgramNamingIt) {
    // The constructor opens the file, so no read is needed to bring the message.
    EXPECT_EXIT(LevelReader(dataFolder + "Levels\\Gone.lvl", "Levels\\Gone.lvl"), ::testing::ExitedWithCode(1),
                "Levels.Gone.lvl: missing");
}

}  // namespace
