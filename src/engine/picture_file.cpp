// Picture files into RGBA. stb_image comes compiled in Debian's libstb, so
// only its declarations are included here.
#include <cstring>
#include <filesystem>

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

// `fileSize` is the whole file's, of which `file` holds at least the header;
// without `wantPixels` only the header is judged against the file's size.
bool DecodeDds(const std::vector<uint8_t>& file, size_t fileSize, bool wantPixels, TextureData* out,
               std::string* error) {
    if (file.size() < 128 || fileSize < 128 || std::memcmp(file.data(), "DDS ", 4) != 0) {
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
    const size_t available = (wantPixels ? file.size() : fileSize) - 128;
    out->width = static_cast<int>(width);
    out->height = static_cast<int>(height);
    // The pixels are made only once the file is known to hold them.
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
        if (!wantPixels) return true;
        out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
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
    if (!wantPixels) return true;
    out->rgba.assign(static_cast<size_t>(width) * height * 4, 0);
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

constexpr uint32_t kLargestSide = 16384;
constexpr size_t kHeadBytes = 65536;
// A picture whose header cannot be read this early still has a bound.
constexpr size_t kMostUntoldPictureBytes = size_t{64} << 20;

// The most a DDS file of this header can use: the picture and every smaller
// level it says it has, at most four bytes a pixel. 0 for a header that
// cannot be a picture of ours (DecodeDds says what is wrong).
size_t DdsBytesNeeded(const std::vector<uint8_t>& head) {
    if (head.size() < 128) return 0;
    const uint8_t* h = head.data() + 4;
    uint64_t height = Le32(h + 8), width = Le32(h + 12);
    if (width == 0 || height == 0 || width > kLargestSide || height > kLargestSide) return 0;
    uint64_t total = 128;
    for (int level = 0; level < 16; ++level) {
        total += ((width + 3) / 4 * 4) * ((height + 3) / 4 * 4) * 4;
        if (width == 1 && height == 1) break;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return static_cast<size_t>(total);
}

// The most any other picture of this size can take on disk: well above its
// raw pixels (a noisy JPEG, a TGA packed in runs of one), plus room for a
// header, a palette and tags.
bool PictureBytesAllowed(const std::vector<uint8_t>& head, size_t* limit, std::string* error) {
    int w = 0, h = 0, channels = 0;
    if (stbi_info_from_memory(head.data(), static_cast<int>(head.size()), &w, &h, &channels) == 0) {
        *limit = kMostUntoldPictureBytes;
        return true;
    }
    if (w <= 0 || h <= 0 || static_cast<uint32_t>(w) > kLargestSide || static_cast<uint32_t>(h) > kLargestSide) {
        *error = "impossible picture size " + std::to_string(w) + "x" + std::to_string(h) + " (at most " +
                 std::to_string(kLargestSide) + " on a side)";
        return false;
    }
    *limit = (size_t{16} << 20) + static_cast<size_t>(w) * static_cast<size_t>(h) * 12;
    return true;
}

uint16_t BmpLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// stb_image reads a short BMP as if the missing rows were black: an
// uncompressed one must hold every row its header gives.
bool BmpIsWhole(const std::vector<uint8_t>& file, std::string* error) {
    if (file.size() < 26 || file[0] != 'B' || file[1] != 'M') return true;  // stb_image judges the rest
    const uint32_t offset = Le32(&file[10]), headerSize = Le32(&file[14]);
    int64_t width = 0, height = 0;
    uint32_t bits = 0, compression = 0;
    if (headerSize == 12) {
        width = BmpLe16(&file[18]);
        height = BmpLe16(&file[20]);
        bits = BmpLe16(&file[24]);
    } else if (file.size() >= 34) {
        width = static_cast<int32_t>(Le32(&file[18]));
        height = static_cast<int32_t>(Le32(&file[22]));
        bits = BmpLe16(&file[28]);
        compression = Le32(&file[30]);
    } else {
        return true;
    }
    if (compression != 0 && compression != 3 && compression != 6) return true;  // packed rows: no fixed size
    if (width <= 0 || bits == 0 || bits > 32) return true;
    const uint64_t row = (static_cast<uint64_t>(width) * bits + 31) / 32 * 4;
    const uint64_t needed = offset + row * static_cast<uint64_t>(height < 0 ? -height : height);
    if (file.size() < needed) {
        *error = "the BMP picture data is cut short (" + std::to_string(file.size()) + " of " +
                 std::to_string(needed) + " bytes)";
        return false;
    }
    return true;
}

}  // namespace

bool DecodePicture(const std::string& path, TextureData* out, std::string* error, PictureRead what) {
    // The header first: it says how much of the file the picture can need.
    std::vector<uint8_t> file;
    FileRead read = ReadFileHead(path, &file, kHeadBytes);
    if (read != FileRead::kRead) {
        *error = FileReadProblem(read, path, 0);
        return false;
    }
    const bool dds = file.size() >= 4 && std::memcmp(file.data(), "DDS ", 4) == 0;
    if (!dds && EndsWithDds(path)) {
        *error = "not a DDS file";
        return false;
    }
    size_t limit = 0;
    if (dds) {
        // Whatever lies past the levels the header gives is not read.
        limit = DdsBytesNeeded(file);
        if (limit == 0) return DecodeDds(file, file.size(), true, out, error);
        if (what == PictureRead::kSizeUnlessDds) {
            // The header and the file's size tell all a DDS picture can go
            // wrong by: its pixels wait until they are wanted.
            std::error_code ec;
            const auto size = std::filesystem::file_size(path, ec);
            if (!ec) return DecodeDds(file, static_cast<size_t>(size), false, out, error);
        }
        read = ReadFileHead(path, &file, limit);
    } else {
        if (!PictureBytesAllowed(file, &limit, error)) return false;
        read = ReadFileBytes(path, &file, limit);
    }
    if (read != FileRead::kRead) {
        *error = FileReadProblem(read, path, limit);
        return false;
    }
    if (dds) return DecodeDds(file, file.size(), true, out, error);
    if (!BmpIsWhole(file, error)) return false;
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
