// The engine's table of pictures: names (without regard to case) to
// indices from 1, and the pictures behind them (texture_store.h).
#pragma once

#include <string>

#include "texture_store.h"

namespace eng {

// Stores a picture under a name: a new index, or the old index of the same
// name with the picture replaced and its version bumped.
int StoreTexture(TextureData data);
void ClearTextures();

// Makes the pixels of exactly the key colour (its red, green and blue)
// fully transparent. 0 is no key.
void ApplyColorKey(std::vector<uint8_t>* rgba, int32_t colorKey);

// What DecodePicture reads: the pixels, or of a DDS file only what its
// header and size say (its size and format, every fault a DDS file can
// have), leaving `rgba` empty; other kinds of picture are decoded whole.
enum class PictureRead { kPixels, kSizeUnlessDds };

// Decodes .jpg/.bmp/.png/.tga (stb_image) and .dds (uncompressed 24/32-bit
// and DXT1/3/5) into top-row-first RGBA. False with a reason on failure.
bool DecodePicture(const std::string& path, TextureData* out, std::string* error,
                   PictureRead what = PictureRead::kPixels);
// The same, with the colour key applied (a keyed picture keeps no compressed
// blocks: the key is in the decoded pixels only).
bool DecodeKeyedPicture(const std::string& path, int32_t colorKey, TextureData* out, std::string* error,
                        PictureRead what = PictureRead::kPixels);

}  // namespace eng
