// The textures, materials and fonts every other part of the game finds by
// name, in the order they are loaded.
#pragma once

#include <string>
#include <vector>

struct TextureEntry {
    enum class Key { kNone, kBlack, kWhite };
    std::string name;
    std::string file;  // relative to the data folder
    int width, height;
    Key key;
    int flag;  // -1 or 0
};

const std::vector<TextureEntry>& TextureCatalogue();

// As early as the data folder is known, before the window opens: the
// catalogue's pictures and the models the loading stages load begin to be
// read on another core (eng::ReadAhead), for LoadAssets to take.
void ReadAssetsAhead();
void LoadCatalogueTextures();
void CreateFonts();
// The font for text as a player typed it (a course's seed): every character,
// capitals and signs the menu font lacks included.
inline constexpr const char* kExactTextFont = "exact";
void CreateMaterials();
