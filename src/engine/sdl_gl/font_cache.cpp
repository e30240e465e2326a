/*
 * Turns a font name from the world's font table into a glyph atlas, built on first request and
 * kept under the lower-cased name. ForFont finds the table entry, compares it with the settings
 * the kept atlas was built from, and calls Build only when they differ or there is no atlas.
 * Create has to succeed before ForFont can return an atlas. Names missing from the table share one
 * default atlas.
 */
#include "font_cache.h"

#include <cctype>

#include "context.h"
#include "world.h"

namespace eng::sdlgl {
namespace {

constexpr const char* kDefaultFace = "DejaVu Sans";
constexpr int kDefaultPoints = 10;

std::string Folded(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

}  // namespace

// A point is 1/72 inch, so 10 points give 10 * 96 / 72 = 13.33 pixels; zero or a negative size
// counts as 10 points.
float FontPixelSize(int points) { return static_cast<float>(points > 0 ? points : kDefaultPoints) * 96.0f / 72.0f; }

bool FontCache::Create(std::string* error) {
    if (FT_Init_FreeType(&library_) != 0) {
        library_ = nullptr;
        *error = "FreeType does not start";
        return false;
    }
    return true;
}

void FontCache::Destroy() {
    // The atlases go before the library: FT_Done_FreeType also destroys the faces opened from it,
    // and an atlas outliving it would release its face a second time.
    entries_.clear();
    fallback_.reset();
    fallbackTried_ = false;
    warned_.clear();
    if (library_ != nullptr) FT_Done_FreeType(library_);
    library_ = nullptr;
}

std::unique_ptr<GlyphAtlas> FontCache::Build(const std::string& label, const std::string& face, int points, bool bold,
                             bool italic) {
    FontFile file;
    std::string error;
    auto atlas = std::make_unique<GlyphAtlas>();
    // Bold and slant are synthesised only where the matched file lacks them, so a bold file is not
    // thickened again.
    if (!FindFontFile(face, bold, italic, &file, &error) ||
        !atlas->Load(library_, file, FontPixelSize(points), bold && !file.bold, italic && !file.italic, &error)) {
        Warn("font \"" + label + "\": " + error);
        return nullptr;
    }
    Log("font \"" + label + "\" (" + face + ", " + std::to_string(points > 0 ? points : kDefaultPoints) +
        " pt): " + file.path);
    return atlas;
}

GlyphAtlas* FontCache::ForFont(const World& world, const std::string& fontName) {
    if (library_ == nullptr) return nullptr;
    const std::string folded = Folded(fontName);
    const FontState* info = nullptr;
    for (const FontState& font : world.fonts) {
        if (Folded(font.name) == folded) info = &font;  // the latest of a name counts
    }
    if (info == nullptr) {
        // An empty name is the engine's own text (the frame-rate counter).
        if (!folded.empty() && warned_.insert(folded).second) {
            Warn("text drawn in the font \"" + fontName + "\", which was never created; using " + kDefaultFace);
        }
        // The flag is set before the attempt, so a default face that fails to load is tried once
        // and not at each draw.
        if (!fallbackTried_) {
            fallbackTried_ = true;
            fallback_ = Build("default", kDefaultFace, kDefaultPoints, false, false);
        }
        return fallback_.get();
    }
    Entry& entry = entries_[folded];
    // A rebuild destroys the old atlas, so a pointer from an earlier call must not be kept across
    // one.
    if (!entry.atlas || entry.face != info->face || entry.size != info->size || entry.bold != info->bold ||
        entry.italic != info->italic) {
        entry.face = info->face;
        entry.size = info->size;
        entry.bold = info->bold;
        entry.italic = info->italic;
        entry.atlas = Build(info->name, info->face, info->size, info->bold, info->italic);
    }
    return entry.atlas.get();
}

}  // namespace eng::sdlgl
