// One font at one size rasterised by FreeType into a single-channel texture,
// glyph by glyph as text first needs them.
#pragma once

#include <epoxy/gl.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <unordered_map>

#include "font_lookup.h"

namespace eng::sdlgl {

struct Glyph {
    bool inAtlas = false;        // false for blanks (space) and glyphs that did not fit
    int x = 0, y = 0;            // top-left in the atlas
    int width = 0, height = 0;
    int left = 0, top = 0;       // bitmap offset from the pen on the baseline (top is upward)
    float advance = 0;           // pixels
    unsigned glyphIndex = 0;
};

class GlyphAtlas {
public:
    static constexpr int kSize = 1024;

    GlyphAtlas() = default;
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;
    ~GlyphAtlas();

    bool Load(FT_Library library, const FontFile& file, float pixelSize, bool embolden, bool slant,
              std::string* error);
    const Glyph& Get(char32_t codepoint);
    float Kerning(const Glyph& previous, const Glyph& next) const;

    GLuint texture() const { return texture_; }
    int ascender() const { return ascender_; }
    int lineHeight() const { return lineHeight_; }

private:
    Glyph Rasterise(char32_t codepoint);

    FT_Face face_ = nullptr;
    GLuint texture_ = 0;
    bool embolden_ = false, slant_ = false;
    int ascender_ = 0, lineHeight_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    bool fullWarned_ = false;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

// Decodes the game's text: UTF-8 where it is valid, any other byte as Latin-1.
std::u32string DecodeText(const std::string& text);

}  // namespace eng::sdlgl
