// The glyph atlases of the fonts the game has created, made on first use and
// remade when a font is created again under the same name.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <memory>
#include <set>
#include <string>

#include "glyph_atlas.h"

namespace eng {
class World;
}

namespace eng::sdlgl {

// A CreateFont size in points becomes pixels at 96 dots per inch.
float FontPixelSize(int points);

class FontCache {
public:
    FontCache() = default;
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    ~FontCache() { Destroy(); }

    bool Create(std::string* error);
    void Destroy();

    // The atlas for a font name of the world's font table (Text2D::CreateFont).
    // A name no CreateFont made is drawn in the default face at 10 points
    // (with one warning per name; the empty name is the engine's own text and
    // draws in that face without one); nullptr only when no font file can be
    // opened at all.
    GlyphAtlas* ForFont(const World& world, const std::string& fontName);

private:
    struct Entry {
        std::string face;  // as created: a font made again differently is rebuilt
        int size = 0;
        bool bold = false, italic = false;
        std::unique_ptr<GlyphAtlas> atlas;
    };
    std::unique_ptr<GlyphAtlas> Build(const std::string& label, const std::string& face, int points, bool bold, bool italic);

    FT_Library library_ = nullptr;
    std::map<std::string, Entry> entries_;  // by folded font name
    std::unique_ptr<GlyphAtlas> fallback_;
    bool fallbackTried_ = false;
    std::set<std::string> warned_;
};

}  // namespace eng::sdlgl
