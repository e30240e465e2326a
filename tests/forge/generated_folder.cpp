#include "generated_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace forge_test {

// Builds the two data folders by running the forge binary, then reads the results back as plain
// pixels and samples. ReadPicture chooses a decoder by extension, and a failed check comes back as
// a Picture whose format holds the reason, not as an exception. ReadWave reports trouble through
// pcm16 instead. The decoders test the file's size first, because Le16 and Le32 index without a
// bounds check.
const char* const kPlayerPreferences = "0,-4000,\"/home/player/Music\"\r\n0.005,-1,57,42,203,205,44,45,46,47,48,49,88,25\r\n#FALSE#,9000,#FALSE#,#TRUE#\r\n";

namespace {

Picture Broken(const char* why) {
    Picture p;
    p.format = why;
    return p;
}

// The top byte is widened to unsigned before the shift, since 128 or more shifted by 24 does not
// fit a signed int.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

Picture ReadJpeg(const std::vector<uint8_t>& b) {
    Picture p;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return Broken("not a JPEG");
    size_t at = 2;
    // The frame header is read up to at + 8, so the loop ends before a segment too short to hold
    // it.
    while (at + 9 < b.size()) {
        if (b[at] != 0xFF) return Broken("broken JPEG segment");
        uint8_t marker = b[at + 1];
        size_t length = (b[at + 2] << 8) | b[at + 3];
        if (marker == 0xC0 || marker == 0xC2) {
            p.format = "jpeg";
            p.height = (b[at + 5] << 8) | b[at + 6];
            p.width = (b[at + 7] << 8) | b[at + 8];
            return p;
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 is followed by one at 20.
        at += 2 + length;
    }
    return Broken("JPEG without a frame header");
}

Picture ReadBmp(const std::vector<uint8_t>& b) {
    if (b.size() < 54 || b[0] != 'B' || b[1] != 'M') return Broken("not a BMP");
    Picture p;
    int32_t w = int32_t(Le32(b, 18)), h = int32_t(Le32(b, 22));
    if (Le16(b, 28) != 24 || Le32(b, 30) != 0) return Broken("BMP not 24-bit uncompressed");
    // Rows are padded to a multiple of four bytes: a width of 5 gives 15 bytes of pixels and a row
    // of 16.
    size_t offset = Le32(b, 10), row = (size_t(w) * 3 + 3) & ~size_t(3);
    if (Le32(b, 2) != b.size() || offset + row * size_t(std::abs(h)) > b.size()) return Broken("BMP size wrong");
    p.format = "bmp24";
    p.width = w;
    p.height = std::abs(h);
    p.rgba.resize(size_t(w) * p.height * 4);
    for (int y = 0; y < p.height; ++y) {
        // A positive height means the bottom row is stored first, so rows are flipped to keep rgba
        // top row first; a negative height is already in that order.
        int src = h > 0 ? p.height - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const uint8_t* s = &b[offset + row * size_t(src) + size_t(x) * 3];
            uint8_t* d = &p.rgba[(size_t(y) * w + x) * 4];
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = 255;
        }
    }
    return p;
}

Picture ReadDds(const std::vector<uint8_t>& b) {
    if (b.size() < 128 || std::string(b.begin(), b.begin() + 4) != "DDS " || Le32(b, 4) != 124) return Broken("not a DDS");
    Picture p;
    p.height = int(Le32(b, 12));
    p.width = int(Le32(b, 16));
    bool bgra32 = Le32(b, 76) == 32 && (Le32(b, 80) & 0x41) == 0x41 && Le32(b, 88) == 32 && Le32(b, 92) == 0x00FF0000 &&
                  Le32(b, 96) == 0x0000FF00 && Le32(b, 100) == 0x000000FF && Le32(b, 104) == 0xFF000000;
    if (!bgra32) return Broken("DDS not 32-bit BGRA with alpha");
    // The exact size leaves room for one image only, so further mip levels would fail here: 256 by
    // 256 must be 262272 bytes.
    if (b.size() != 128 + size_t(p.width) * p.height * 4) return Broken("DDS size wrong");
    p.format = "dds32";
    p.rgba.resize(size_t(p.width) * p.height * 4);
    for (size_t i = 0; i < size_t(p.width) * p.height; ++i) {
        p.rgba[i * 4] = b[128 + i * 4 + 2];
        p.rgba[i * 4 + 1] = b[128 + i * 4 + 1];
        p.rgba[i * 4 + 2] = b[128 + i * 4];
        p.rgba[i * 4 + 3] = b[128 + i * 4 + 3];
    }
    return p;
}

}  // namespace

const fs::path& FreshFolder() {
    static const fs::path folder = FORGE_TEST_FRESH;
    return folder;
}
const fs::path& SecondFolder() {
    static const fs::path folder = FORGE_TEST_SECOND;
    return folder;
}

void MakeFolders() {
    for (const fs::path& folder : {FreshFolder(), SecondFolder()}) {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    // Written before forge runs, so that it meets a folder already holding preferences; binary
    // mode keeps the \r\n endings as they are.
    std::ofstream(SecondFolder() / "preferences.txt", std::ios::binary) << kPlayerPreferences;
    for (const fs::path& folder : {FreshFolder(), SecondFolder()}) {
        std::string command =
            std::string("'") + FORGE_BINARY + "' '" + folder.string() + "' --jobs 2 --lame '" + FORGE_LAME + "'";
        if (std::system(command.c_str()) != 0) throw std::runtime_error("forge failed: " + command);
    }
}

std::vector<uint8_t> ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

Picture ReadPicture(const fs::path& file) {
    if (!fs::exists(file)) return Broken("missing");
    std::vector<uint8_t> b = ReadBytes(file);
    std::string ext = file.extension().string();
    if (ext == ".jpg") return ReadJpeg(b);
    if (ext == ".bmp") return ReadBmp(b);
    if (ext == ".dds") return ReadDds(b);
    return Broken("unknown extension");
}

Wave ReadWave(const fs::path& file) {
    Wave w;
    std::vector<uint8_t> b = ReadBytes(file);
    if (b.size() < 44 || std::string(b.begin(), b.begin() + 4) != "RIFF" || std::string(b.begin() + 8, b.begin() + 16) != "WAVEfmt ")
        return w;
    // A mismatch here only leaves pcm16 false; the rate, channels and samples are still filled in,
    // so callers must check the flag.
    w.pcm16 = Le16(b, 20) == 1 && Le16(b, 34) == 16 && std::string(b.begin() + 36, b.begin() + 40) == "data" &&
              Le32(b, 40) + 44 == b.size();
    w.channels = Le16(b, 22);
    w.rate = int(Le32(b, 24));
    // Scales to -1 up to just under 1: -32768 becomes -1.0. An odd last byte is dropped.
    for (size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(int16_t(Le16(b, at)) / 32768.0f);
    return w;
}

}  // namespace forge_test
