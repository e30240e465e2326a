// Pictures loaded by the TextureFactory, kept on the CPU so that every
// backend (and the headless one's tests) can read them by index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

struct TextureData {
    std::string name;    // as created; lookups ignore case
    std::string file;    // the game path it was loaded from
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width*height*4, top row first, colour key already applied
    // Compressed DDS payload kept as it is, for backends that upload it directly.
    uint32_t compressedFormat = 0;  // 0 = none, else the GL compressed format enum
    std::vector<std::vector<uint8_t>> compressedMips;
    uint64_t version = 0;  // bumped when the picture under this index is replaced
};

// Index 0 is "no texture". Returns nullptr for an unknown index.
const TextureData* GetTextureData(int index);
int TextureCount();  // highest valid index

}  // namespace eng
