/*
 * Keeps fonts in one process-wide map under their lower-cased names, so "Title" and "TITLE" share
 * an entry, while FontInfo keeps the name as given.
 */
#include "font_store.h"

#include <cctype>
#include <map>
#include <memory>

namespace eng {
namespace {

std::string Folded(const std::string& name) {
    std::string folded = name;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

std::map<std::string, std::unique_ptr<FontInfo>>& Fonts() {
    static std::map<std::string, std::unique_ptr<FontInfo>> fonts;
    return fonts;
}

uint64_t nextVersion = 1;

}  // namespace

void StoreFont(const std::string& name, const std::string& face, int size, bool bold, bool italic) {
    auto info = std::make_unique<FontInfo>();
    info->name = name;
    info->face = face;
    info->size = size;
    info->bold = bold;
    info->italic = italic;
    // ClearFonts leaves the counter alone, so a font made after clearing still gets a version not
    // used before.
    info->version = nextVersion++;
    Fonts()[Folded(name)] = std::move(info);
}

const FontInfo* FindFont(const std::string& name) {
    auto it = Fonts().find(Folded(name));
    return it == Fonts().end() ? nullptr : it->second.get();
}

void ClearFonts() { Fonts().clear(); }

}  // namespace eng
