// Pictures loaded by the TextureFactory, kept on the CPU so that every
// backend (and the headless one's tests) can read them by index; a display
// that keeps its own copy lets the pixels of a file's picture go, and a DDS
// file's pixels are not read before something wants them.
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
    int32_t colorKey = 0;  // applied to the picture read from `file`
    // A display that holds its own copy of the picture lets this one go; it
    // is read again from `file` when it is wanted once more.
    bool pixelsDropped = false;
};

// Index 0 is "no texture". Returns nullptr for an unknown index.
const TextureData* GetTextureData(int index);
int TextureCount();  // highest valid index
// Lets the pixels of a picture read from a file go (the display has them);
// pictures made in memory keep theirs.
void DropTexturePixels(int index);
// Reads a dropped picture's pixels from its file again. False, with the
// reason, when the file can no longer give the same picture.
bool RestoreTexturePixels(int index, std::string* error);
// The picture with its pixels, read from its file first when they were let
// go or not yet read (a DDS picture's are read when first wanted); nullptr,
// with the reason, for an unknown index or a file that no longer gives the picture.
const TextureData* GetTexturePixels(int index, std::string* error);

}  // namespace eng
