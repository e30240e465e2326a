/*
 * Checks how a requested face, weight and point size become a font file and a pixel size, and how
 * text bytes become code points. The lookup tests run against the fonts installed on the machine,
 * since they require the returned path to exist. The size and decoding tests compare plain return
 * values and touch no files.
 */
#include "sdl_gl/font_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "sdl_gl/font_cache.h"
#include "sdl_gl/glyph_atlas.h"

namespace {

using eng::sdlgl::FindFontFile;
using eng::sdlgl::FontFile;

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TEST(FontLookup, WindowsFacesFindTheirLinuxLookAlikes) {
    const struct {
        const char* face;
        bool bold;
        const char* file;
    } cases[] = {
        {"Courier New", false, "LiberationMono-Regular.ttf"},
        {"courier new", true, "LiberationMono-Bold.ttf"},
        {"Arial", false, "LiberationSans-Regular.ttf"},
        {"Times New Roman", false, "LiberationSerif-Regular.ttf"},
        {"OCR A Extended", false, "OCRA.ttf"},
        {"Tahoma", false, "DejaVuSans.ttf"},
        {"Verdana", false, "DejaVuSans.ttf"},
        {"Lucida Console", false, "DejaVuSansMono.ttf"},
    };
    for (const auto& c : cases) {
        // Declared afresh for each row, so a result cannot carry over from the row before.
        FontFile found;
        std::string error;
        ASSERT_TRUE(FindFontFile(c.face, c.bold, false, &found, &error)) << c.face << ": " << error;
        // Only the last path component is compared, so the folder the fonts are installed in does
        // not matter.
        EXPECT_EQ(FileName(found.path), c.file) << c.face;
        EXPECT_TRUE(std::filesystem::exists(found.path)) << found.path;
    }
}

TEST(FontLookup, BoldIsReportedSoOnlyRegularFilesAreEmboldened) {
    FontFile regular, bold;
    std::string error;
    ASSERT_TRUE(FindFontFile("Arial", false, false, &regular, &error));
    ASSERT_TRUE(FindFontFile("Arial", true, false, &bold, &error));
    EXPECT_FALSE(regular.bold);
    EXPECT_TRUE(bold.bold);
}

TEST(FontLookup, AnUnknownFaceStillGetsAFont) {
    FontFile found;
    std::string error;
    ASSERT_TRUE(FindFontFile("No Such Face Anywhere", false, false, &found, &error)) << error;
    // Any existing file will do here; which face stands in is left open.
    EXPECT_TRUE(std::filesystem::exists(found.path)) << found.path;
}

// A point is 1/72 inch, so pixels are points * 96 / 72: 12 gives 16, and 20 gives 26.67.
TEST(FontSize, PointsAreMeasuredAt96DotsPerInch) {
    EXPECT_FLOAT_EQ(eng::sdlgl::FontPixelSize(12), 16.0f);
    EXPECT_FLOAT_EQ(eng::sdlgl::FontPixelSize(20), 80.0f / 3.0f);
    EXPECT_FLOAT_EQ(eng::sdlgl::FontPixelSize(0), eng::sdlgl::FontPixelSize(10));  // no size: the default
}

// A valid sequence becomes one code point: E2 82 AC carries the bits 2, 02 and 2C, which join to
// 20AC. In the invalid rows each byte becomes the code point of the same value.
TEST(TextDecoding, Utf8WhereValidLatin1Otherwise) {
    const struct {
        std::string bytes;
        std::u32string text;
    } cases[] = {
        {"Kill", U"Kill"},
        {"caf\xC3\xA9", U"caf\u00E9"},            // UTF-8 e acute
        {"caf\xE9", U"caf\u00E9"},                // the same as a Latin-1 byte
        {"\xE2\x82\xAC", U"\u20AC"},              // euro sign
        {"\xC0\xAF", U"\u00C0\u00AF"},            // overlong slash: not text, two bytes
        {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},  // a lone surrogate
        {"end\xC3", U"end\u00C3"},                // cut short
        {"", U""},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::sdlgl::DecodeText(c.bytes), c.text) << c.bytes;
}

}  // namespace
