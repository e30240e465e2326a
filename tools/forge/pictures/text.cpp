/*
 * Turns a string and a font pattern into a coverage mask, then lays that mask into a picture as
 * styled lettering. RenderText finds and opens the face, walks the pen over the text once to learn
 * the width, draws the glyphs in a second pass and measures the ink box. DrawLettering resamples
 * that mask for stretch and slant and layers glow, outline and fill; MeasureLettering uses the
 * same ink box, so both agree on the width before narrowing. The file cache, the FreeType library
 * and the open faces are shared statics, guarded by one mutex that FindFontFile and RenderText
 * take and the inner helpers expect to be held.
 */
#include "text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace forge {

namespace {

// Not recursive: code that already holds it must call FindFontFileLocked, since FindFontFile would
// lock it again and hang.
std::mutex& FontMutex() {
    static std::mutex m;
    return m;
}

std::string LowerCase(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string FindFontFileLocked(const std::string& pattern) {
    // Holds successful lookups only; a pattern that failed throws before it is stored and is
    // looked up afresh next time.
    static std::map<std::string, std::string> cache;
    if (auto it = cache.find(pattern); it != cache.end()) return it->second;
    if (!FcInit()) throw std::runtime_error("fontconfig could not start");
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) throw std::runtime_error("bad font pattern " + pattern);
    // Both substitutions have to run before FcFontMatch, which expects a pattern already filled in
    // by them.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    std::string file, family;
    if (match) {
        FcChar8* f = nullptr;
        // The string belongs to the match pattern, so it is copied out before FcPatternDestroy
        // frees it.
        if (FcPatternGetString(match, FC_FILE, 0, &f) == FcResultMatch) file = reinterpret_cast<char*>(f);
        FcChar8* fam = nullptr;
        if (FcPatternGetString(match, FC_FAMILY, 0, &fam) == FcResultMatch) family = reinterpret_cast<char*>(fam);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pat);
    // The family is the part before the first colon, so "DejaVu Sans:bold" is compared as "dejavu
    // sans". The test is for containment, so a longer family name that includes it also passes.
    std::string wanted = LowerCase(pattern.substr(0, pattern.find(':')));
    if (file.empty() || LowerCase(family).find(wanted) == std::string::npos)
        throw std::runtime_error("font \"" + pattern + "\" is not installed (fontconfig offers \"" + family +
                                 "\"); install fonts-dejavu-core and fonts-liberation");
    cache[pattern] = file;
    return file;
}

// Faces stay open and are handed out again for the same pattern. The size set on one is therefore
// whatever the last user left, which is why RenderText sets it on each call.
FT_Face FaceFor(const std::string& pattern) {
    static FT_Library library = nullptr;
    static std::map<std::string, FT_Face> faces;
    if (!library && FT_Init_FreeType(&library)) throw std::runtime_error("FreeType could not start");
    if (auto it = faces.find(pattern); it != faces.end()) return it->second;
    std::string file = FindFontFileLocked(pattern);
    FT_Face face = nullptr;
    if (FT_New_Face(library, file.c_str(), 0, &face)) throw std::runtime_error("FreeType cannot open " + file);
    faces[pattern] = face;
    return face;
}

// The characters of UTF-8 text; a byte that starts no sequence stands for itself.
std::vector<uint32_t> CodePoints(const std::string& text) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length. For the bytes C3 A9 the length is 2, the mask
        // FF >> 3 leaves 3 from the lead, and (3 << 6) | 0x29 gives 233, which is é.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is read as a single byte, so the loop below
        // stays inside the string.
        if (i + length > text.size()) length = 1;
        uint32_t code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        out.push_back(code);
        i += length;
    }
    return out;
}

}  // namespace

std::string FindFontFile(const std::string& pattern) {
    std::lock_guard lock(FontMutex());
    return FindFontFileLocked(pattern);
}

TextMask RenderText(const std::string& fontPattern, float pixelSize, const std::string& text, float tracking,
                    int pad) {
    std::lock_guard lock(FontMutex());
    FT_Face face = FaceFor(fontPattern);
    // Sizes in 26.6 fixed point keep fractional pixel sizes.
    FT_Set_Char_Size(face, 0, FT_F26Dot6(pixelSize * 64), 72, 72);
    int ascent = int(std::ceil(face->size->metrics.ascender / 64.0));
    // FreeType's descender is negative below the baseline, so it is negated first: -205 / 64 is
    // about -3.2 and becomes 4 rows.
    int descent = int(std::ceil(-face->size->metrics.descender / 64.0));

    // First pass: the pen positions and the total advance.
    struct Glyph {
        FT_UInt index;
        float x;
    };
    std::vector<Glyph> glyphs;
    float pen = 0;
    FT_UInt prev = 0;
    for (uint32_t c : CodePoints(text)) {
        FT_UInt index = FT_Get_Char_Index(face, c);
        // Index 0 is the missing glyph, which takes no part in kerning. The kerning moves the pen
        // before this glyph's position is recorded.
        if (prev && index && FT_HAS_KERNING(face)) {
            FT_Vector k;
            FT_Get_Kerning(face, prev, index, FT_KERNING_DEFAULT, &k);
            pen += k.x / 64.0f;
        }
        glyphs.push_back({index, pen});
        if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT)) throw std::runtime_error("glyph load failed");
        pen += face->glyph->advance.x / 64.0f + tracking;
        prev = index;
    }
    TextMask out;
    out.baseline = pad + ascent;
    // One extra pixelSize of width leaves room for a last glyph that reaches past its advance.
    // With pen 40.2, pad 6 and size 13 the width is 41 + 12 + 13 = 66.
    out.mask = Mask(int(std::ceil(pen)) + 2 * pad + int(pixelSize), ascent + descent + 2 * pad);
    for (const Glyph& g : glyphs) {
        if (FT_Load_Glyph(face, g.index, FT_LOAD_RENDER)) throw std::runtime_error("glyph render failed");
        FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bm = slot->bitmap;
        int ox = pad + int(std::lround(g.x)) + slot->bitmap_left;
        // bitmap_top counts upwards from the baseline while mask rows count downwards, hence the
        // subtraction.
        int oy = out.baseline - slot->bitmap_top;
        for (unsigned row = 0; row < bm.rows; ++row)
            for (unsigned col = 0; col < bm.width; ++col) {
                int x = ox + int(col), y = oy + int(row);
                if (x < 0 || y < 0 || x >= out.mask.w || y >= out.mask.h) continue;
                float v = bm.buffer[row * unsigned(bm.pitch) + col] / 255.0f;
                // Taking the larger value lets neighbouring glyphs overlap without one erasing the
                // other or the sum passing 1.
                out.mask.at(x, y) = std::max(out.mask.at(x, y), v);
            }
    }
    out.inkLeft = 1e9f;
    out.inkRight = -1e9f;
    out.inkTop = 1e9f;
    out.inkBottom = -1e9f;
    for (int y = 0; y < out.mask.h; ++y)
        for (int x = 0; x < out.mask.w; ++x)
            if (out.mask.at(x, y) > 0.02f) {
                out.inkLeft = std::min(out.inkLeft, float(x));
                // The right and bottom edges lie one past the last covered pixel, so ink in column
                // 10 alone spans 10 to 11 and is 1 wide.
                out.inkRight = std::max(out.inkRight, float(x + 1));
                out.inkTop = std::min(out.inkTop, float(y));
                out.inkBottom = std::max(out.inkBottom, float(y + 1));
            }
    // Text with no ink, such as spaces, would keep the huge start values; it gets an empty box
    // instead.
    if (out.inkRight < out.inkLeft) out.inkLeft = out.inkRight = out.inkTop = out.inkBottom = 0;
    return out;
}

float MeasureLettering(const std::string& text, const Lettering& style) {
    TextMask t = RenderText(style.font, style.size, text, style.tracking);
    return (t.inkRight - t.inkLeft) * style.stretch + 2 * style.outlineRadius;
}

PlacedText DrawLettering(Image& img, const std::string& text, const Lettering& style, float x, float baseline,
                         float maxWidth) {
    TextMask t = RenderText(style.font, style.size, text, style.tracking);
    float stretch = style.stretch;
    float ink = (t.inkRight - t.inkLeft) * stretch + 2 * style.outlineRadius;
    // The outline does not stretch, so only the glyph part is scaled. With ink 102, radius 1 and
    // maxWidth 52 the factor is 50 / 100, and 50 + 2 fits exactly.
    if (maxWidth > 0 && ink > maxWidth) stretch *= (maxWidth - 2 * style.outlineRadius) / (ink - 2 * style.outlineRadius);

    // The glyph coverage in picture space, worked out only over the box the
    // lettering and its glow can reach; the ink's left edge lands on x.
    float topInk = baseline - (t.baseline - t.inkTop), bottomInk = baseline + (t.inkBottom - t.baseline);
    float reach = style.outlineRadius + style.glowRadius * 3 + 3;
    float slantReach = std::fabs(style.slant) * (baseline - topInk);
    int x0 = std::max(0, int(std::floor(x - reach - slantReach)));
    int x1 = std::min(img.w, int(std::ceil(x + (t.inkRight - t.inkLeft) * stretch + 2 * style.outlineRadius + reach + slantReach)) + 1);
    int y0 = std::max(0, int(std::floor(topInk - reach)));
    int y1 = std::min(img.h, int(std::ceil(bottomInk + reach)) + 1);
    PlacedText placed;
    placed.left = x;
    placed.right = x + (t.inkRight - t.inkLeft) * stretch + 2 * style.outlineRadius;
    placed.top = topInk - style.outlineRadius;
    placed.bottom = bottomInk + style.outlineRadius;
    // Lettering wholly outside the picture draws nothing, yet the caller still gets its unclipped
    // box.
    if (x1 <= x0 || y1 <= y0) return placed;
    int bw = x1 - x0, bh = y1 - y0;
    Mask fill(bw, bh);
    for (int by = 0; by < bh; ++by)
        for (int bx = 0; bx < bw; ++bx) {
            float px = float(bx + x0) + 0.5f, py = float(by + y0) + 0.5f;
            float above = baseline - py;
            // Runs the placement backwards, from picture pixel to mask column. With x 100, radius
            // 1, inkLeft 7, stretch 0.5 and no slant, px 110.5 reads column 7 + 9.5 / 0.5 - 0.5 =
            // 25.5.
            float sx = t.inkLeft + (px - x - style.outlineRadius - style.slant * above) / stretch - 0.5f;
            float sy = t.baseline + (py - baseline) - 0.5f;
            if (sx < -1 || sy < -1 || sx > t.mask.w || sy > t.mask.h) continue;
            fill.at(bx, by) = t.mask.Sample(sx, sy);
        }
    Mask outline = style.outlineRadius > 0 ? DilateMask(fill, style.outlineRadius) : fill;
    auto local = [&](const Mask& m, float px, float py) {
        int bx = int(px) - x0, by = int(py) - y0;
        if (bx < 0 || by < 0 || bx >= bw || by >= bh) return 0.0f;
        return m.at(bx, by);
    };
    if (style.glowRadius > 0 && style.glow.a > 0) {
        // Blurred as a copy, because the sharp outline is still needed for the next layer. The
        // glow goes down first and the fill last, as the outline mask also covers the letters'
        // inside.
        Mask glow = outline;
        BlurMask(glow, style.glowRadius);
        img.Layer([&](float, float) { return style.glow; },
                  [&](float px, float py) { return Clamp01(local(glow, px, py) * 1.8f); });
    }
    if (style.outlineRadius > 0)
        img.Layer([&](float, float) { return style.outline; },
                  [&](float px, float py) { return local(outline, px, py); });
    float mid = Lerp(topInk, bottomInk, 0.5f);
    img.Layer(
        [&](float, float py) {
            // The floor of 1 avoids dividing by zero when the ink has no height.
            Rgba c = Mix(style.top, style.bottom, Clamp01((py - topInk) / std::max(1.0f, bottomInk - topInk)));
            if (style.highlight.a > 0 && py < mid)
                c = Mix(c, WithAlpha(style.highlight, c.a), style.highlight.a * (1 - (py - topInk) / (mid - topInk)));
            return c;
        },
        [&](float px, float py) { return local(fill, px, py); });
    return placed;
}

}  // namespace forge
