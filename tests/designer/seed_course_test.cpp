// Courses from seeds: any text is a seed, the same text and grade give the
// same files byte for byte, and a stored fingerprint of known seeds' files
// catches a build or machine that would design them otherwise.
#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "designer/level_records.h"
#include "designer/seed_course.h"

namespace {

using namespace designer;

uint64_t Fingerprint(const std::vector<CourseFile>& files) {
    uint64_t h = 0xCBF29CE484222325ull;
    auto add = [&](uint8_t b) {
        h ^= b;
        h *= 0x100000001B3ull;
    };
    for (const CourseFile& f : files) {
        for (char c : f.path) add(uint8_t(c));
        for (uint8_t b : f.bytes) add(b);
    }
    return h;
}

TEST(SeedCourse, TheSameSeedAndGradeGiveTheSameFilesAndOthersDiffer) {
    std::vector<CourseFile> a = DesignSeedCourse("powder day", 3), b = DesignSeedCourse("powder day", 3);
    ASSERT_EQ(a.size(), 4u);
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].path, b[k].path);
        EXPECT_EQ(a[k].bytes, b[k].bytes) << a[k].path;
    }
    EXPECT_NE(Fingerprint(a), Fingerprint(DesignSeedCourse("powder day", 4))) << "another grade";
    EXPECT_NE(Fingerprint(a), Fingerprint(DesignSeedCourse("powder dax", 3))) << "one letter apart";
    EXPECT_NE(Fingerprint(a), Fingerprint(DesignSeedCourse("Powder day", 3))) << "capitals count";
}

// The fingerprints of these seeds' files as this designer makes them. A
// build or machine whose arithmetic differs (fused multiply-adds, another
// C library's sine) designs other bytes, and shared seeds would give other
// courses there; a change to the designer changes them on purpose.
TEST(SeedCourse, KnownSeedsComeOutAsTheyAlwaysHave) {
    struct Known {
        const char* seed;
        int grade;
        uint64_t fingerprint;
    };
    for (Known k : {Known{"frost", 4, 0xb4f86aae4acc43fd}, Known{"a", 1, 0xf9bf2451a3e5d9bb},
                    Known{"\xC3\x9C" "ber Pass #2", 5, 0x967c6515acaa37dd}})
        EXPECT_EQ(Fingerprint(DesignSeedCourse(k.seed, k.grade)), k.fingerprint)
            << "\"" << k.seed << "\" at grade " << k.grade << std::hex << ": 0x" << Fingerprint(DesignSeedCourse(k.seed, k.grade));
}

TEST(SeedCourse, AnyTextIsASeedAndNamesItsFilesPlainly) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b) everyByte += char(b);
    const std::string seeds[] = {"", " ", "\"< END >\"", everyByte, std::string(100000, 'x'), "snö & ice, \"quoted\"\n"};
    std::set<std::string> names;
    for (const std::string& seed : seeds) {
        std::vector<CourseFile> files = DesignSeedCourse(seed, 2);
        ASSERT_EQ(files.size(), 4u);
        const std::string& level = files[0].path;
        EXPECT_TRUE(names.insert(level).second) << level << " named twice";
        for (char c : level)
            EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' || c == 'L')
                << level;
        std::string text(files[0].bytes.begin(), files[0].bytes.end());
        // The seed is kept so that the list can show it, stored so that it stays one quoted value.
        if (!seed.empty()) {
            EXPECT_NE(text.find("\"seed\",\"" + EncodeSeedText(seed) + "\""), std::string::npos) << level;
        }
        EXPECT_EQ(DecodeSeedText(EncodeSeedText(seed)), seed);
    }
}

TEST(SeedCourse, StoredSeedsKeepEveryByteAndNeverReadAsATag) {
    struct Case {
        std::string seed, stored;
    };
    for (const Case& c : {Case{"plain words 42", "plain words 42"}, Case{"a \"b\"", "a %22b%22"},
                          Case{"< END >", "%3C END %3E"}, Case{"100%", "100%25"}, Case{"\n\t", "%0A%09"},
                          Case{"\xC3\xBC", "%C3%BC"}}) {
        EXPECT_EQ(EncodeSeedText(c.seed), c.stored);
        EXPECT_EQ(DecodeSeedText(c.stored), c.seed);
    }
    EXPECT_EQ(DecodeSeedText("50%"), "50%") << "a lone % stays";
    EXPECT_EQ(DecodeSeedText("%zz"), "%zz");
}

TEST(SeedCourse, TheGradeSetsTheCourseAndOutOfRangeGradesAreClamped) {
    CourseRecipe gentle = RecipeFromSeed("same", 1), expert = RecipeFromSeed("same", 5);
    EXPECT_LT(gentle.length, expert.length);
    EXPECT_LT(gentle.enemies, expert.enemies);
    EXPECT_LT(gentle.gradeDegrees, expert.gradeDegrees);
    EXPECT_EQ(RecipeFromSeed("same", 0).name, gentle.name);
    EXPECT_EQ(RecipeFromSeed("same", 9).name, expert.name);
    EXPECT_NE(RandomSeedText(1), RandomSeedText(2));
    EXPECT_EQ(RandomSeedText(7), RandomSeedText(7));
}

}  // namespace
