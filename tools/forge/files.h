// Writing the generated pictures and sounds in the formats the game reads.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "image.h"

namespace forge {

// The colour that the game's loader turns transparent.
enum class Key { kNone, kBlack, kWhite };

// Bytes of one picture file; the format follows the extension of the name
// (".jpg" baseline JPEG, ".bmp" 24-bit BMP, ".dds" uncompressed 32-bit BGRA,
// ".png" 8-bit RGBA). Transparent areas become the exact key colour and
// opaque pixels never land on it.
std::vector<uint8_t> EncodePicture(const std::string& name, const Image& img, Key key);

// 16-bit PCM WAV of samples in [-1, 1], interleaved when stereo.
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate, int channels);

// Writes through a temporary file so a broken run never leaves half a file.
void WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// Quantised 8-bit RGBA after the key rules, as the files store it.
struct Pixel8 {
    uint8_t r, g, b, a;
};
Pixel8 KeyedPixel(const Rgba& c, Key key, bool hasAlpha);

}  // namespace forge
