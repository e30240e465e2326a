// Finds the font file for a face the game names. The game names Windows
// faces; Linux has metric-compatible or look-alike families under other
// names, and some (OCR-A) under names fontconfig would not guess.
#pragma once

#include <string>

namespace eng::sdlgl {

struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::string family;  // the family fontconfig found
    bool bold = false;   // the file itself is bold (no emboldening needed)
    bool italic = false;
};

// The family to ask fontconfig for; the face itself when there is no entry.
std::string LinuxFamilyFor(const std::string& windowsFace);

// False with a reason when fontconfig has no font at all.
bool FindFontFile(const std::string& face, bool bold, bool italic, FontFile* found, std::string* error);

}  // namespace eng::sdlgl
