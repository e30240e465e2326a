/*
 * Finds a font file for a Windows face name by translating the name to a Linux family and asking
 * fontconfig for the nearest scalable font. FindFontFile passes the face through LinuxFamilyFor,
 * builds a pattern from family, weight and slant, and copies the winning file's path and real
 * style into the result. Since the match is the nearest and not an exact one, the style flags tell
 * the caller what the file still lacks.
 */
#include "font_lookup.h"

#include <fontconfig/fontconfig.h>

#include <cctype>
#include <utility>

namespace eng::sdlgl {
namespace {

std::string Folded(const std::string& text) {
    std::string folded = text;
    for (char& c : folded) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Windows face -> family installed by fonts-liberation, fonts-dejavu-core or fonts-ocr-a.
constexpr std::pair<const char*, const char*> kFaceFamilies[] = {
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"arial", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"helvetica", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"ocr a extended", "OCRA"},
    {"ocr a", "OCRA"},
    {"ocr-a", "OCRA"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"trebuchet ms", "DejaVu Sans"},
    {"segoe ui", "DejaVu Sans"},
    {"ms sans serif", "DejaVu Sans"},
    {"microsoft sans serif", "DejaVu Sans"},
    {"comic sans ms", "DejaVu Sans"},
    {"georgia", "DejaVu Serif"},
    {"lucida console", "DejaVu Sans Mono"},
    {"consolas", "DejaVu Sans Mono"},
    {"fixedsys", "DejaVu Sans Mono"},
    {"terminal", "DejaVu Sans Mono"},
};

}  // namespace

// The comparison ignores case but needs the whole name: "Courier New" becomes "Liberation Mono",
// while a name outside the table comes back with its own spelling.
std::string LinuxFamilyFor(const std::string& windowsFace) {
    const std::string folded = Folded(windowsFace);
    for (const auto& [face, family] : kFaceFamilies) {
        if (folded == face) return family;
    }
    return windowsFace;
}

bool FindFontFile(const std::string& face, bool bold, bool italic, FontFile* found, std::string* error) {
    const std::string family = LinuxFamilyFor(face);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions have to come before FcFontMatch: the first applies the configuration's
    // aliases, the second fills in the properties still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) {
        *error = "fontconfig finds no font at all for \"" + face + "\"";
        return false;
    }
    FcChar8* path = nullptr;
    FcChar8* matchedFamily = nullptr;
    // These defaults stand when the match does not carry the property.
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    if (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) != FcResultMatch) matchedFamily = nullptr;
    if (hasFile) {
        // The strings belong to the match pattern, so they are copied before it is destroyed
        // below.
        found->path = reinterpret_cast<const char*>(path);
        found->faceIndex = index;
        found->family = matchedFamily ? reinterpret_cast<const char*>(matchedFamily) : "";
        // Demibold and heavier count as bold, so a semi-bold file gets no artificial thickening;
        // oblique counts as italic in the same way.
        found->bold = weight >= FC_WEIGHT_DEMIBOLD;
        found->italic = slant != FC_SLANT_ROMAN;
    }
    FcPatternDestroy(match);
    if (!hasFile) {
        *error = "fontconfig's match for \"" + face + "\" has no file";
        return false;
    }
    return true;
}

}  // namespace eng::sdlgl
