// Picture files into RGBA. stb_image comes compiled in Debian's libstb, so
// only its declarations are included here.
#include <cstring>
#include <fstream>
#include <iterator>

#include <stb_image.h>

#include "file_bytes.h"
#include "texture_registry.h"

namespace eng {

namespace {

uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }

int MaskShift(uint32_t mask) {
    int shift = 0;
    if (mask == 0) return 0;
    while (!(mask & 1u)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// One channel of an uncompressed pixel by its bit mask, worked out once per
// picture rather than once per pixel.
struct Channel {
    uint32_t mask = 0, max = 0;
    int shift = 0;
    explicit Channel(uint32_t m) : mask(m), max(m == 0 ? 0 : m >> MaskShift(m)), shift(MaskShift(m)) {}
    uint8_t Of(uint32_t pixel) const {
        if (mask == 0) return 255;
        uint32_t v = (pixel & mask) >> shift;
        return static_cast<uint8_t>(max == 255 ? v : v * 255 / max);
    }
};

void Rgb565(uint16_t c, uint8_t out[3]) {
    out[0] = static_cast<uint8_t>(((c >> 11) & 31) * 255 / 31);
    out[1] = static_cast<uint8_t>(((c >> 5) & 63) * 255 / 63);
    out[2] = static_cast<uint8_t>((c & 31) * 255 / 31);
}

// One 4x4 colour block of DXT1/3/5 into `out` (16 RGBA pixels).
void DecodeColorBlock(const uint8_t* block, bool dxt1, uint8_t out[16][4]) {
    uint16_t c0 = static_cast<uint16_t>(block[0] | (block[1] << 8));
    uint16_t c1 = static_cast<uint16_t>(block[2] | (block[3] << 8));
    uint8_t palette[4][4];
    Rgb565(c0, palette[0]);
    Rgb565(c1, palette[1]);
    palette[0][3] = palette[1][3] = 255;
    if (c0 > c1 || !dxt1) {
        for (int k = 0; k < 3; ++k) {
            palette[2][k] = static_cast<uint8_t>((2 * palette[0][k] + palette[1][k]) / 3);
            palette[3][k] = static_cast<uint8_t>((palette[0][k] + 2 * palette[1][k]) / 3);
        }
        palette[2][3] = palette[3][3] = 255;
    } else {
        for (int k = 0; k < 3; ++k) {
            palette[2][k] = static_cast<uint8_t>((palette[0][k] + palette[1][k]) / 2);
            palette[3][k] = 0;
        }
        palette[2][3] = 255;
        palette[3][3] = 0;  // DXT1's transparent entry
    }
    uint32_t bits = Le32(block + 4);
    for (int i = 0; i < 16; ++i) std::memcpy(out[i], palette[(bits >> (2 * i)) & 3], 4);
}

void DecodeAlphaDxt5(const uint8_t* block, uint8_t out[16][4]) {
    uint8_t a[8];
    a[0] = block[0];
    a[1] = block[1];
    if (a[0] > a[1]) {
        for (int i = 1; i < 7; ++i) a[i + 1] = static_cast<uint8_t>(((7 - i) * a[0] + i * a[1]) / 7);
    } else {
        for (int i = 1; i < 5; ++i) a[i + 1] = static_cast<uint8_t>(((5 - i) * a[0] + i * a[1]) / 5);
        a[6] = 0;
        a[7] = 255;
    }
    uint64_t bits = 0;
    for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
    for (int i = 0; i < 16; ++i) out[i][3] = a[(bits >> (3 * i)) & 7];
}

bool DecodeDds(const std::vector<uint8_t>& file, TextureData* out, std::string* error) {
    if (file.size() < 128 || std::memcmp(file.data(), "DDS ", 4) != 0) {
        *error = "not a DDS file";
        return false;
    }
    const uint8_t* h = file.data() + 4;
    uint32_t height = Le32(h + 8), width = Le32(h + 12);
    const uint8_t* pf = h + 72;
    uint32_t pfFlags = Le32(pf + 4), fourCC = Le32(pf + 8), bitCount = Le32(pf + 12);
    uint32_t rMask = Le32(pf + 16), gMask = Le32(pf + 20), bMask = Le32(pf + 24), aMask = Le32(pf + 28);
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        *error = "impossible picture size " + std::to_string(width) + "x" + std::to_string(height);
        return false;
    }
    const uint8_t* data = file.data() + 128;
    size_t available = file.size() - 128;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    if (pfFlags & 0x4) {  // compressed
        int kind = fourCC == 0x31545844 ? 1 : fourCC == 0x33545844 ? 3 : fourCC == 0x35545844 ? 5 : 0;
        if (kind == 0) {
            *error = "unsupported picture format (DDS fourCC " + std::string(reinterpret_cast<const char*>(pf + 8), 4) + ")";
            return false;
        }
        size_t blockBytes = kind == 1 ? 8 : 16;
        size_t bw = (width + 3) / 4, bh = (height + 3) / 4;
        if (available < bw * bh * blockBytes) {
            *error = "the DDS picture data is cut short";
            return false;
        }
        // The blocks as the file has them, for displays that take them as
        // they are: the picture and as many of its smaller levels as the file holds.
        out->compressedFormat = kind == 1 ? 0x83F1u : kind == 3 ? 0x83F2u : 0x83F3u;  // GL's S3TC DXT1 RGBA, DXT3, DXT5
        const uint32_t levels = (Le32(h + 4) & 0x20000) && Le32(h + 24) > 1 ? Le32(h + 24) : 1;
        size_t at = 0;
        for (uint32_t level = 0, w = width, hh = height; level < levels && level < 16; ++level) {
            const size_t bytes = ((w + 3) / 4) * ((hh + 3) / 4) * blockBytes;
            if (at + bytes > available) break;
            out->compressedMips.emplace_back(data + at, data + at + bytes);
            at += bytes;
            if (w == 1 && hh == 1) break;
            w = w > 1 ? w / 2 : 1;
            hh = hh > 1 ? hh / 2 : 1;
        }
        for (size_t by = 0; by < bh; ++by)
            for (size_t bx = 0; bx < bw; ++bx) {
                const uint8_t* block = data + (by * bw + bx) * blockBytes;
                uint8_t px[16][4];
                if (kind == 1) {
                    DecodeColorBlock(block, true, px);
                } else {
                    DecodeColorBlock(block + 8, false, px);
                    if (kind == 3) {
                        for (int i = 0; i < 16; ++i) {
                            int nibble = (block[i / 2] >> (4 * (i % 2))) & 15;
                            px[i][3] = static_cast<uint8_t>(nibble * 17);
                        }
                    } else {
                        DecodeAlphaDxt5(block, px);
                    }
                }
                for (int i = 0; i < 16; ++i) {
                    size_t x = bx * 4 + static_cast<size_t>(i % 4), y = by * 4 + static_cast<size_t>(i / 4);
                    if (x < width && y < height) std::memcpy(&out->rgba[(y * width + x) * 4], px[i], 4);
                }
            }
        return true;
    }
    if (!(pfFlags & 0x40) || (bitCount != 32 && bitCount != 24)) {
        *error = "unsupported picture format (DDS with " + std::to_string(bitCount) + " bits per pixel)";
        return false;
    }
    size_t bytes = bitCount / 8;
    if (available < static_cast<size_t>(width) * height * bytes) {
        *error = "the DDS picture data is cut short";
        return false;
    }
    bool hasAlpha = (pfFlags & 0x1) && aMask != 0;
    const size_t pixels = static_cast<size_t>(width) * height;
    if (rMask == 0x00FF0000u && gMask == 0x0000FF00u && bMask == 0x000000FFu && (!hasAlpha || aMask == 0xFF000000u)) {
        // Blue, green, red (and alpha) bytes, as nearly every file has them.
        uint8_t* o = out->rgba.data();
        for (size_t i = 0; i < pixels; ++i, o += 4) {
            const uint8_t* p = data + i * bytes;
            o[0] = p[2];
            o[1] = p[1];
            o[2] = p[0];
            o[3] = hasAlpha ? p[3] : 255;
        }
        return true;
    }
    const Channel r(rMask), g(gMask), b(bMask), a(aMask);
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        const uint8_t* p = data + i * bytes;
        uint32_t pixel = bytes == 4 ? Le32(p) : (p[0] | (p[1] << 8) | (p[2] << 16));
        uint8_t* o = &out->rgba[i * 4];
        o[0] = r.Of(pixel);
        o[1] = g.Of(pixel);
        o[2] = b.Of(pixel);
        o[3] = hasAlpha ? a.Of(pixel) : 255;
    }
    return true;
}

bool EndsWithDds(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".dds";
}

}  // namespace

bool DecodePicture(const std::string& path, TextureData* out, std::string* error) {
    std::vector<uint8_t> file;
    const FileRead read = ReadFileBytes(path, &file);
    if (read != FileRead::kRead) {
        *error = read == FileRead::kCannotOpen ? "cannot be opened" : "cannot be read";
        return false;
    }
    if (file.size() >= 4 && std::memcmp(file.data(), "DDS ", 4) == 0) return DecodeDds(file, out, error);
    if (EndsWithDds(path)) {
        *error = "not a DDS file";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        *error = std::string("unsupported or damaged picture (") + (reason ? reason : "unknown") + ")";
        return false;
    }
    out->width = w;
    out->height = h;
    out->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace eng
