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

void LoadCatalogueTextures();
void CreateFonts();
void CreateMaterials();
