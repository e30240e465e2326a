/*
 * Rasterises the characters of one font at one size into a shared texture and decodes game text
 * into the code points used to look them up. Load opens the face and creates the blank texture; it
 * must succeed before Get or Kerning is called. Get returns a remembered glyph or has Rasterise
 * draw it and pack it on shelves, left to right and then downward. Space is not reclaimed, so a
 * full texture takes no glyph that does not fit the rest.
 */
#include "glyph_atlas.h"

#include FT_OUTLINE_H

#include <cmath>
#include <vector>

#include "context.h"

namespace eng::sdlgl {

GlyphAtlas::~GlyphAtlas() {
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    if (face_ != nullptr) FT_Done_Face(face_);
}

bool GlyphAtlas::Load(FT_Library library, const FontFile& file, float pixelSize, bool embolden, bool slant,
                      std::string* error) {
    if (FT_New_Face(library, file.path.c_str(), file.faceIndex, &face_) != 0) {
        face_ = nullptr;
        *error = "FreeType cannot open the font file " + file.path;
        return false;
    }
    // FreeType sizes are in 1/64 units, and at 72 dpi a point is a pixel: 13.33 pixels become 853.
    // The floor of 64 keeps the size at one pixel or more.
    const FT_F26Dot6 size26 = static_cast<FT_F26Dot6>(std::lround(pixelSize * 64.0f));
    if (FT_Set_Char_Size(face_, 0, size26 > 64 ? size26 : 64, 72, 72) != 0) {
        *error = "FreeType cannot size the font " + file.path;
        return false;
    }
    embolden_ = embolden;
    slant_ = slant;
    // Rounded up to whole pixels: an ascender of 845/64 (13.2 pixels) becomes (845 + 63) >> 6 =
    // 14.
    ascender_ = static_cast<int>((face_->size->metrics.ascender + 63) >> 6);
    lineHeight_ = static_cast<int>((face_->size->metrics.height + 63) >> 6);

    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    std::vector<uint8_t> empty(static_cast<size_t>(kSize) * kSize, 0);
    // Rows are packed bytes; the default alignment of 4 would misread a row whose width is not a
    // multiple of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Coverage goes to alpha; the colour comes from the text colour alone.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    glBindTexture(GL_TEXTURE_2D, 0);
    // One blank row and column so that linear sampling never bleeds.
    shelfX_ = shelfY_ = 1;
    return true;
}

const Glyph& GlyphAtlas::Get(char32_t codepoint) {
    auto it = glyphs_.find(codepoint);
    if (it != glyphs_.end()) return it->second;
    // Glyphs that failed or did not fit are remembered too, so they are not tried again.
    // References stay valid as the map grows, since unordered_map does not move its elements.
    return glyphs_.emplace(codepoint, Rasterise(codepoint)).first->second;
}

float GlyphAtlas::Kerning(const Glyph& previous, const Glyph& next) const {
    // Index 0 is the font's missing-character glyph, which has no meaningful pairs.
    if (!FT_HAS_KERNING(face_) || previous.glyphIndex == 0 || next.glyphIndex == 0) return 0;
    FT_Vector delta{};
    if (FT_Get_Kerning(face_, previous.glyphIndex, next.glyphIndex, FT_KERNING_DEFAULT, &delta) != 0) return 0;
    return static_cast<float>(delta.x) / 64.0f;
}

Glyph GlyphAtlas::Rasterise(char32_t codepoint) {
    Glyph glyph;
    glyph.glyphIndex = FT_Get_Char_Index(face_, codepoint);
    // Embedded bitmaps are refused because thickening and slanting work on outlines only.
    if (FT_Load_Glyph(face_, glyph.glyphIndex, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return glyph;
    FT_GlyphSlot slot = face_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The strength is the em height in 1/64 pixel divided by 24, so a 24-pixel em gives 1536 /
        // 24 = 64, one pixel.
        if (embolden_) FT_Outline_Embolden(&slot->outline, FT_MulFix(face_->units_per_EM, face_->size->metrics.y_scale) / 24);
        if (slant_) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    if (embolden_) glyph.advance += 1.0f;
    // The advance is already set, so a glyph that returns early from here on still moves the pen.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    if (glyph.width == 0 || glyph.height == 0) return glyph;

    // The glyph and its blank column do not fit on this shelf, so a new one starts below the
    // tallest glyph of the old.
    if (shelfX_ + glyph.width + 1 > kSize) {
        shelfX_ = 1;
        shelfY_ += shelfHeight_ + 1;
        shelfHeight_ = 0;
    }
    // A blank pixel on either side leaves 1022 of the 1024 columns for the widest glyph.
    if (glyph.width + 2 > kSize || shelfY_ + glyph.height + 1 > kSize) {
        if (!fullWarned_) Warn("the glyph atlas of a font is full; further characters are left out");
        fullWarned_ = true;
        return glyph;
    }
    glyph.x = shelfX_;
    glyph.y = shelfY_;
    shelfX_ += glyph.width + 1;
    if (glyph.height > shelfHeight_) shelfHeight_ = glyph.height;

    std::vector<uint8_t> rows(static_cast<size_t>(glyph.width) * glyph.height);
    for (int row = 0; row < glyph.height; ++row) {
        // FreeType's row pitch can differ from the width, so rows are copied into a tight block
        // for the upload.
        const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
        std::copy(source, source + glyph.width, rows.begin() + static_cast<ptrdiff_t>(row) * glyph.width);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, glyph.x, glyph.y, glyph.width, glyph.height, GL_RED, GL_UNSIGNED_BYTE,
                    rows.data());
    glyph.inAtlas = true;
    return glyph;
}

std::u32string DecodeText(const std::string& text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    const auto byteAt = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = byteAt(i);
        // The lead byte gives the length: 0xC3 >> 5 is 6, so two bytes. C3 A9 then yields (0x03 <<
        // 6) | 0x29 = 0xE9. Length 0 marks a byte that cannot start a sequence.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool valid = length > 0 && i + length <= text.size();
        char32_t codepoint = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (int k = 1; valid && k < length; ++k) {
            const unsigned char next = byteAt(i + k);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        // Overlong forms and surrogates are not text; read the byte as Latin-1.
        static constexpr char32_t kSmallest[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (valid && (codepoint < kSmallest[length] || codepoint > 0x10FFFF ||
                      (codepoint >= 0xD800 && codepoint <= 0xDFFF))) {
            valid = false;
        }
        if (!valid) {
            // Only the lead byte is consumed, so E9 followed by "t" gives 0xE9 and the "t" is then
            // read by itself.
            decoded.push_back(lead);
            ++i;
        } else {
            decoded.push_back(codepoint);
            i += length;
        }
    }
    return decoded;
}

}  // namespace eng::sdlgl
