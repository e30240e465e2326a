// The data folder as a whole: labels fit where the screens draw them, the
// letters are real glyphs, the music and preferences are in place, and two
// runs give the same bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "generated_folder.h"

namespace fs = std::filesystem;
using namespace forge_test;

namespace {

// Columns and rows that hold visible ink (lettering with its rim).
struct Ink {
    // The starting values lie outside any picture, so the first ink pixel replaces all four. If
    // there is no ink, left stays huge and right stays -1, which would pass a check that only asks
    // whether the ink ends early enough; such checks need the pixel count or a lower bound beside
    // them.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int pixels = 0;
};

// A pixel counts as ink from alpha 64 up, so fainter edges are ignored. This only tells something
// about pictures that carry alpha, which is why several tests first insist on dds32.
Ink InkOf(const Picture& p) {
    Ink ink;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.rgba[(size_t(y) * p.width + x) * 4 + 3] >= 64) {
                ink.left = std::min(ink.left, x);
                // Right and bottom are one past the last ink pixel. A single pixel at (5, 3) gives
                // left 5, right 6, top 3, bottom 4, and right - left is its width, 1.
                ink.right = std::max(ink.right, x + 1);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y + 1);
                ++ink.pixels;
            }
    return ink;
}

}  // namespace

// Room: where on screen the label is drawn, and where the next thing on its
// row (an arrow, a value, another label) begins.
TEST(Labels, FitBeforeWhatFollowsThemOnScreen) {
    struct Case {
        const char* file;
        // Both are screen columns. For resume, 178 - 75 leaves 103 columns for ink, though the
        // picture itself is wider.
        int drawnAt, nextAt;
    } cases[] = {
        {"picklvl", 50, 306},   {"resume", 75, 178},     {"quit", 100, 356},     {"exit", 75, 203},
        {"fxvol", 50, 280},     {"musicvol", 75, 280},   {"musicdir", 100, 330}, {"enteredt", 330, 586},
        {"mousesen", 50, 300},  {"mouseinv", 50, 300},   {"enabled", 296, 375},  {"disabled", 296, 375},
        {"drawdist", 75, 290},  {"bloodfx", 50, 280},    {"snowfall", 100, 300}, {"fps", 125, 310},
        {"0jump", 60, 230},     {"0shot", 60, 230},      {"0song", 60, 230},     {"0nuclear", 325, 520},
        {"0method", 325, 520},  {"HUDtime", 70, 121},    {"HUDkills", 295, 351}, {"HUDpacks", 510, 625},
        {"HUDtrick", 280, 351}, {"HUDhelth", 730, 798},  {"soundopt", 50, 306},  {"graphico", 100, 356},
    };
    for (const Case& c : cases) {
        Picture p = ReadPicture(FreshFolder() / "ScrTex" / (std::string(c.file) + ".dds"));
        ASSERT_EQ(p.format, "dds32") << c.file;
        Ink ink = InkOf(p);
        // Must stand beside the fit check, since a label with no ink has right at -1 and would fit
        // anywhere.
        EXPECT_GT(ink.pixels, 30) << c.file << " has no lettering";
        EXPECT_LE(c.drawnAt + ink.right, c.nextAt) << c.file << " runs into what follows it";
        EXPECT_GT(ink.right - ink.left, 12) << c.file;
    }
}

TEST(Labels, AcceptAndBackSitBesideTheirBullets) {
    // Bullets at screen x 30-46 and 189-205; the label is drawn from x 50.
    Picture p = ReadPicture(FreshFolder() / "ScrTex/okback.dds");
    ASSERT_EQ(p.format, "dds32");
    // Uses the same alpha limit as InkOf, but for a single column over the label's 16 rows.
    auto columnHasInk = [&](int x) {
        for (int y = 0; y < 16; ++y)
            if (p.rgba[(size_t(y) * p.width + x) * 4 + 3] >= 64) return true;
        return false;
    };
    // Stays -1 when no ink is found to the right, and the first check below then fails.
    int firstRight = -1;
    // Screen columns become picture columns by taking off 50, so the second bullet's right edge,
    // 205, is column 155. The first ink from there on must lie in columns 155 to 163.
    for (int x = 205 - 50; x < 256; ++x)
        if (columnHasInk(x)) { firstRight = x; break; }
    EXPECT_GE(firstRight, 205 - 50) << "Back starts under its bullet";
    EXPECT_LE(firstRight, 205 - 50 + 8) << "Back is far from its bullet";
    // Columns 137 to 154 must be bare: the second bullet's own 16 and two more to its left, which
    // keeps the first word off it.
    for (int x = 189 - 50 - 2; x < 205 - 50; ++x) EXPECT_FALSE(columnHasInk(x)) << "ink under the second bullet at " << x;
    EXPECT_TRUE(columnHasInk(2)) << "Accept starts right at the label's left edge";
}

TEST(HudCharacters, EveryCharacterIsItsOwnVisibleGlyph) {
    std::vector<std::string> names = {"asterik", "bkslash", "fwslash", "period", "colon", "percent", "+", "-",
                                      "!", ",", "'", ";", "[", "]", "`", "="};
    for (char d = '0'; d <= '9'; ++d) names.push_back(std::string(1, d));
    for (char l = 'a'; l <= 'z'; ++l) names.push_back(std::string(1, l));
    // 16 signs, 10 digits and 26 letters.
    ASSERT_EQ(names.size(), 52u);
    std::set<std::vector<uint8_t>> seen;
    for (const std::string& n : names) {
        Picture p = ReadPicture(FreshFolder() / "ScrTex/Chars" / (n + ".dds"));
        ASSERT_EQ(p.format, "dds32") << n;
        Ink ink = InkOf(p);
        EXPECT_GE(ink.pixels, 6) << n << " is empty";
        // The limit is 224 of the picture's 256 pixels, so a filled square is caught.
        EXPECT_LT(ink.pixels, 16 * 14) << n << " is a block, not a glyph";
        // The set holds whole pictures, and insert reports false when the same pixels are already
        // there. Two characters that differ in one byte count as different.
        EXPECT_TRUE(seen.insert(p.rgba).second) << n << " looks like another character";
    }
}

TEST(HudCharacters, NarrowOnesFitTheirSixPixelStep) {
    // Text steps only 6 pixels past i . ' : so their ink must stay that narrow.
    for (const char* n : {"i", "period", "'", "colon"}) {
        Ink ink = InkOf(ReadPicture(FreshFolder() / "ScrTex/Chars" / (std::string(n) + ".dds")));
        // Right is one past the last ink column, so 7 lets the ink reach column 6, one pixel
        // beyond the step.
        EXPECT_LE(ink.right, 7) << n;
    }
}

TEST(Announcements, BlurTwinIsTheWordSmearedSideways) {
    // The first pair is written out to give the list its type; the bare braces after it are then
    // turned into the same kind of pair.
    for (auto [sharp, blur] : {std::pair{"crail", "bcrail"}, {"360", "b360"}, {"headshot", "bhedshot"}, {"to", "bto"}}) {
        Picture s = ReadPicture(FreshFolder() / "ScrTex" / (std::string(sharp) + ".dds"));
        Picture b = ReadPicture(FreshFolder() / "ScrTex" / (std::string(blur) + ".dds"));
        ASSERT_EQ(s.format, "dds32");
        ASSERT_EQ(b.format, "dds32");
        Ink is = InkOf(s), ib = InkOf(b);
        EXPECT_GT(is.pixels, 100) << sharp;
        EXPECT_NE(s.rgba, b.rgba) << blur;
        // The smear may start level with the word or further left, but not further right. A blur
        // without any ink fails too, because its left is still the huge starting value.
        EXPECT_LE(ib.left, is.left) << blur << " trails behind the word";
    }
}

TEST(Announcements, WordsAreAboutAsWideAsTheHudStepsPastThem) {
    struct Case {
        const char* file;
        int layoutWidth;
    } cases[] = {{"crail", 195}, {"360", 105}, {"720", 95}, {"to", 60}, {"backflip", 215}, {"kill", 105}, {"tailgrab", 170}};
    for (const Case& c : cases) {
        Ink ink = InkOf(ReadPicture(FreshFolder() / "ScrTex" / (std::string(c.file) + ".dds")));
        EXPECT_LE(ink.right, c.layoutWidth) << c.file << " overlaps the next word";
        // The lower bound also catches an empty picture, whose right is -1. For crail the ink must
        // end between columns 117 and 195.
        EXPECT_GE(ink.right, c.layoutWidth * 0.6) << c.file << " leaves a gap before the next word";
    }
}

TEST(Folder, MusicHoldsShortMp3Tracks) {
    int tracks = 0;
    for (const auto& entry : fs::directory_iterator(FreshFolder() / "Music")) {
        if (entry.path().extension() != ".mp3") continue;
        ++tracks;
        std::vector<uint8_t> b = ReadBytes(entry.path());
        // Stops the test before the first bytes are read from a file too short to have them.
        ASSERT_GT(b.size(), 10u);
        bool id3 = b[0] == 'I' && b[1] == 'D' && b[2] == '3';
        // An MP3 without a leading ID3 tag begins with a frame, whose first eleven bits are all
        // set: FF and the top three bits of the next byte.
        bool sync = b[0] == 0xFF && (b[1] & 0xE0) == 0xE0;
        EXPECT_TRUE(id3 || sync) << entry.path();
        // At 160 kbit/s: 20 to 45 seconds.
        EXPECT_GT(b.size(), 20u * 20000) << entry.path();
        // 160 kbit/s is 20000 bytes a second, so the limits are 400000 and 1000000 bytes; the
        // upper one has 100000 bytes to spare beyond 45 seconds.
        EXPECT_LT(b.size(), 45u * 20000 + 100000) << entry.path();
    }
    // Without this count, a folder with no tracks would pass, as the loop would check nothing.
    EXPECT_GE(tracks, 2);
}

TEST(Folder, ScreenshotFolderExistsEmpty) {
    // Has to end the test when the folder is missing, because is_empty throws on a path that does
    // not exist.
    ASSERT_TRUE(fs::is_directory(FreshFolder() / "Screenshots"));
    EXPECT_TRUE(fs::is_empty(FreshFolder() / "Screenshots"));
}

TEST(Folder, FreshPreferencesAreCompleteDefaults) {
    std::vector<uint8_t> b = ReadBytes(FreshFolder() / "preferences.txt");
    std::string text(b.begin(), b.end());
    // The file holds the full path of its own Music folder, so the expected text is built from
    // where this run was written.
    std::string music = fs::absolute(FreshFolder() / "Music").lexically_normal().string();
    // The whole text is compared, including the CR LF after each of the three lines, so an added
    // or missing value fails.
    EXPECT_EQ(text, "-1200,-2000,\"" + music + "\"\r\n0.003,1,57,42,203,205,44,45,46,47,48,49,88,25\r\n"
                    "#TRUE#,3000,#TRUE#,#FALSE#\r\n");
    EXPECT_TRUE(fs::is_directory(music));
}

TEST(Folder, APlayersPreferencesAreKept) {
    std::vector<uint8_t> b = ReadBytes(SecondFolder() / "preferences.txt");
    EXPECT_EQ(std::string(b.begin(), b.end()), kPlayerPreferences);
}

TEST(Folder, TwoRunsWriteTheSameBytes) {
    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(FreshFolder())) {
        if (!entry.is_regular_file()) continue;
        // The path below one folder is what finds the same file in the other.
        fs::path rel = fs::relative(entry.path(), FreshFolder());
        if (rel == "preferences.txt") continue;  // names its own folder
        fs::path other = SecondFolder() / rel;
        // Ends the test at the first missing file, before its bytes are asked for.
        ASSERT_TRUE(fs::exists(other)) << rel;
        EXPECT_TRUE(ReadBytes(entry.path()) == ReadBytes(other)) << rel << " differs between runs";
        ++compared;
    }
    // Shows that the loop really compared a folder full of files; with an empty one it would have
    // passed unseen.
    EXPECT_GT(compared, 200u);
    // The first pass cannot see files that only the second run wrote, so this one goes the other
    // way. It asks only whether they exist, as the bytes have been compared already.
    for (const auto& entry : fs::recursive_directory_iterator(SecondFolder())) {
        if (entry.is_regular_file()) {
            EXPECT_TRUE(fs::exists(FreshFolder() / fs::relative(entry.path(), SecondFolder()))) << entry.path();
        }
    }
}
