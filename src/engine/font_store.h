// Fonts made by Text2D::CreateFont, kept by name so that every backend can
// find the face, size and style a DrawText call asks for.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

struct FontInfo {
    std::string name;   // as created; lookups ignore case
    std::string face;   // the face the game asked for, e.g. "Courier New"
    int size = 0;       // points at 96 dots per inch
    bool bold = false;
    bool italic = false;
    uint64_t version = 0;  // unique for each CreateFont, so caches can tell a re-created font
};

// Records a font; a font of the same name (any case) is replaced.
void StoreFont(const std::string& name, const std::string& face, int size, bool bold, bool italic);
// nullptr when no font of that name exists. The pointer stays valid until the
// font is replaced or the store is cleared.
const FontInfo* FindFont(const std::string& name);
void ClearFonts();

}  // namespace eng
