/*
 * Encodes pictures and samples into complete byte buffers and puts such buffers on disk.
 * EncodePicture chooses the encoder by extension; the JPEG, BMP and DDS ones pass every pixel
 * through KeyedPixel, while PNG stores the channels directly. The BMP, DDS and WAV number fields
 * go through Put16 and Put32, which fix the order to low byte first whatever the machine. A failed
 * encoding throws instead of returning a buffer, so the caller has nothing to write.
 */
#include "files.h"

#include <stb_image_write.h>

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace forge {

namespace {

// Clamps before the cast so that out-of-range values saturate instead of wrapping; 0.5 becomes
// 127.5 and rounds to 128.
uint8_t To8(float v) { return uint8_t(std::lround(Clamp01(v) * 255.0f)); }

void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

std::string Lower(std::string s) {
    // tolower needs a value that fits unsigned char, and plain char may be negative.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The encoder may deliver its output in several pieces, so each call appends; context is the
// vector handed over along with this function.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    auto* p = static_cast<uint8_t*>(data);
    out->insert(out->end(), p, p + size);
}

std::vector<uint8_t> Jpeg(const Image& img) {
    std::vector<uint8_t> rgb(size_t(img.w) * img.h * 3);
    for (size_t i = 0; i < img.px.size(); ++i) {
        // JPEG has no alpha channel, so see-through areas are darkened toward black here.
        Pixel8 p = KeyedPixel(img.px[i], Key::kNone, false);
        rgb[i * 3] = p.r;
        rgb[i * 3 + 1] = p.g;
        rgb[i * 3 + 2] = p.b;
    }
    std::vector<uint8_t> out;
    if (!stbi_write_jpg_to_func(AppendBytes, &out, img.w, img.h, 3, rgb.data(), 92))
        throw std::runtime_error("JPEG encoder failed");
    return out;
}

std::vector<uint8_t> Png(const Image& img) {
    std::vector<uint8_t> rgba(size_t(img.w) * img.h * 4);
    for (size_t i = 0; i < img.px.size(); ++i) {
        const Rgba& c = img.px[i];
        rgba[i * 4] = To8(c.r);
        rgba[i * 4 + 1] = To8(c.g);
        rgba[i * 4 + 2] = To8(c.b);
        rgba[i * 4 + 3] = To8(c.a);
    }
    std::vector<uint8_t> out;
    if (!stbi_write_png_to_func(AppendBytes, &out, img.w, img.h, 4, rgba.data(), img.w * 4))
        throw std::runtime_error("PNG encoder failed");
    return out;
}

std::vector<uint8_t> Bmp(const Image& img, Key key) {
    // BMP rows are padded to a multiple of four bytes: width 5 needs 15 bytes and takes 16.
    int rowBytes = (img.w * 3 + 3) & ~3;
    uint32_t dataSize = uint32_t(rowBytes) * img.h;
    std::vector<uint8_t> b;
    b.reserve(54 + dataSize);
    b.push_back('B');
    b.push_back('M');
    Put32(b, 54 + dataSize);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, uint32_t(img.w));
    Put32(b, uint32_t(img.h));  // positive: rows stored bottom-up
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);  // no compression
    Put32(b, dataSize);
    Put32(b, 2835);  // 72 dpi
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = img.h - 1; y >= 0; --y) {
        for (int x = 0; x < img.w; ++x) {
            Pixel8 p = KeyedPixel(img.at(x, y), key, false);
            b.push_back(p.b);
            b.push_back(p.g);
            b.push_back(p.r);
        }
        for (int pad = img.w * 3; pad < rowBytes; ++pad) b.push_back(0);
    }
    return b;
}

std::vector<uint8_t> Dds(const Image& img, Key key) {
    std::vector<uint8_t> b;
    b.reserve(128 + img.px.size() * 4);
    for (char c : std::string("DDS ")) b.push_back(uint8_t(c));
    Put32(b, 124);
    Put32(b, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    Put32(b, uint32_t(img.h));
    Put32(b, uint32_t(img.w));
    Put32(b, uint32_t(img.w) * 4);
    Put32(b, 0);  // depth
    Put32(b, 0);  // mipmaps
    for (int i = 0; i < 11; ++i) Put32(b, 0);
    Put32(b, 32);
    Put32(b, 0x1 | 0x40);  // alpha pixels, RGB
    Put32(b, 0);
    Put32(b, 32);
    // Masks for red, green, blue and alpha in little-endian words, which is why the bytes below go
    // out as blue, green, red, alpha.
    Put32(b, 0x00FF0000);
    Put32(b, 0x0000FF00);
    Put32(b, 0x000000FF);
    Put32(b, 0xFF000000);
    Put32(b, 0x1000);  // texture
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    for (const Rgba& c : img.px) {
        Pixel8 p = KeyedPixel(c, key, true);
        b.push_back(p.b);
        b.push_back(p.g);
        b.push_back(p.r);
        b.push_back(p.a);
    }
    return b;
}

}  // namespace

Pixel8 KeyedPixel(const Rgba& c, Key key, bool hasAlpha) {
    if (key == Key::kNone) {
        // Pictures without a key are opaque: whatever is see-through lies on black.
        float a = hasAlpha ? 1.0f : Clamp01(c.a);
        return {To8(c.r * a), To8(c.g * a), To8(c.b * a), To8(hasAlpha ? c.a : 1.0f)};
    }
    uint8_t k = key == Key::kBlack ? 0 : 255;
    uint8_t a8 = To8(c.a);
    // Tests the rounded alpha, so 0.001 already counts as empty and gets the exact key colour.
    if (a8 == 0) return {k, k, k, uint8_t(hasAlpha ? 0 : 255)};
    Pixel8 p;
    if (hasAlpha) {
        p = {To8(c.r), To8(c.g), To8(c.b), a8};
    } else {
        // Without an alpha channel the edge can only fade toward the key.
        float kf = k / 255.0f, a = Clamp01(c.a);
        // With the white key, a channel of 0.2 at half alpha becomes 0.6, stored as 153.
        p = {To8(Lerp(kf, c.r, a)), To8(Lerp(kf, c.g, a)), To8(Lerp(kf, c.b, a)), 255};
        // Faint edge pixels would end up close to the key without matching it, so they are set to
        // it.
        if (a < 0.08f) return {k, k, k, 255};
    }
    if (p.r == k && p.g == k && p.b == k) {
        // A visible pixel that lands on the key moves one step off, to 1,1,1 or 254,254,254, so it
        // is not taken for transparent.
        uint8_t n = key == Key::kBlack ? 1 : 254;
        p.r = p.g = p.b = n;
    }
    return p;
}

std::vector<uint8_t> EncodePicture(const std::string& name, const Image& img, Key key) {
    std::string lower = Lower(name);
    // The length test keeps the unsigned subtraction from wrapping on short names.
    auto ends = [&](const char* ext) { return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ext) == 0; };
    if (ends(".jpg")) return Jpeg(img);
    if (ends(".bmp")) return Bmp(img, key);
    if (ends(".dds")) return Dds(img, key);
    if (ends(".png")) return Png(img);
    throw std::runtime_error("no picture format for " + name);
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int rate, int channels) {
    std::vector<uint8_t> b;
    uint32_t dataSize = uint32_t(samples.size() * 2);
    b.reserve(44 + dataSize);
    for (char c : std::string("RIFF")) b.push_back(uint8_t(c));
    // RIFF counts what follows its first 8 bytes: the other 36 header bytes and the samples.
    Put32(b, 36 + dataSize);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    Put32(b, 16);
    Put16(b, 1);  // PCM
    Put16(b, uint32_t(channels));
    Put32(b, uint32_t(rate));
    Put32(b, uint32_t(rate * channels * 2));
    Put16(b, uint32_t(channels * 2));
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    Put32(b, dataSize);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends symmetric: -1 becomes -32767, and -32768 is not
        // produced.
        long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        Put16(b, uint32_t(uint16_t(int16_t(v))));
    }
    return b;
}

void WriteFileAtomically(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary file lies beside the target, so the rename stays within one folder.
    std::filesystem::path tmp = path;
    tmp += ".part";
    {
        // The block closes the stream, which hands over its buffered bytes before the rename.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + tmp.string());
    }
    std::filesystem::rename(tmp, path);
}

}  // namespace forge
