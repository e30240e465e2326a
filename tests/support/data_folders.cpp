/*
 * Builds small binary files as byte strings and manages throw-away folders to hold them. The Put
 * helpers append little-endian integers, from which the picture, sound and height map builders
 * assemble their headers. ScratchData fills a fresh folder with symbolic links to a generated one,
 * and its editing methods go through Unlink first, so that a change lands in the private folder
 * and not in the linked data. Its destructor deletes the folder again.
 */
#include "support/data_folders.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace support {

namespace {

// Appends the lowest byte first whatever the machine's own byte order: 70 becomes 46 00 00 00 in
// hex.
void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// Black, white, grey, red: enough to see a colour key at work.
const uint8_t kPixels[4][3] = {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {255, 0, 0}};

}  // namespace

std::string FreshFolder(const std::string& name) {
    std::string safe = name;
    // A slash in the name, as parameterised tests have, would otherwise split it into nested
    // folders.
    for (char& c : safe)
        if (c == '/') c = '_';
    fs::path folder = fs::temp_directory_path() / ("frostrike-" + safe + "-" + std::to_string(getpid()));
    // The process id keeps parallel processes apart, but a second call with the same name in one
    // process finds the earlier folder, so it is emptied here.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder.string() + "/";
}

void WriteFile(const std::string& path, const std::string& bytes) {
    fs::path p = path;
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string TinyBmp() {
    std::string s = "BM";
    const uint32_t rowBytes = 8;  // 2 pixels x 3 bytes, padded to 4
    // File size: 54 bytes of headers plus two rows of 8, which is 70.
    Put32(s, 54 + rowBytes * 2);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, 2);
    Put32(s, 2);
    Put16(s, 1);
    Put16(s, 24);
    for (int i = 0; i < 6; ++i) Put32(s, 0);
    for (int row = 1; row >= 0; --row) {  // bottom row first
        for (int x = 0; x < 2; ++x) {
            // Row 1 comes first and takes pixels 2 and 3 (grey, red); row 0 then takes 0 and 1.
            const uint8_t* p = kPixels[row * 2 + x];
            s += static_cast<char>(p[2]);
            s += static_cast<char>(p[1]);
            s += static_cast<char>(p[0]);
        }
        s += std::string(2, '\0');
    }
    return s;
}

std::string TinyDds() {
    std::string s = "DDS ";
    std::string header(124, '\0');
    auto at = [&header](size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i) header[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    at(0, 124);
    at(4, 0x100F);
    at(8, 2);   // height
    at(12, 2);  // width
    at(16, 8);  // pitch
    at(72, 32);
    at(76, 0x41);  // RGB with alpha
    at(84, 32);
    at(88, 0x00FF0000);
    at(92, 0x0000FF00);
    at(96, 0x000000FF);
    at(100, 0xFF000000);
    s += header;
    for (const auto& p : kPixels) {
        s += static_cast<char>(p[2]);
        s += static_cast<char>(p[1]);
        s += static_cast<char>(p[0]);
        s += static_cast<char>(255);
    }
    return s;
}

std::string SilentWav(uint32_t samples, uint32_t rate) {
    std::string s = "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 80 samples make a 204-byte file and give 196
    // here.
    Put32(s, 36 + samples * 2);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, rate);
    Put32(s, rate * 2);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, samples * 2);
    s += std::string(samples * 2, '\0');
    return s;
}

std::string FlatHeightMap(int width, int depth, float height) {
    std::string s = "HMI1";
    Put32(s, static_cast<uint32_t>(width));
    Put32(s, static_cast<uint32_t>(depth));
    Put32(s, 0);
    uint32_t bits;
    // Copies the float's bit pattern, so that Put32 stores the height itself and not a rounded
    // integer.
    std::memcpy(&bits, &height, 4);
    for (int i = 0; i < width * depth; ++i) Put32(s, bits);
    return s;
}

#ifdef FROSTRIKE_DATA
std::string GeneratedDataFolder() { return FROSTRIKE_DATA "/"; }

ScratchData::ScratchData(const std::string& name) : ScratchData(name, GeneratedDataFolder()) {}
#endif

ScratchData::ScratchData(const std::string& name, const std::string& generatedFolder) {
    folder_ = FreshFolder("scratch-" + name);
    for (const auto& entry : fs::directory_iterator(generatedFolder)) {
        std::string entryName = entry.path().filename().string();
        if (entryName == "tv3d_debug.txt" || entryName == "Screenshots") continue;
        if (entryName == "preferences.txt") {
            // A real copy, because writing through a link would change the generated preferences.
            fs::copy_file(entry.path(), folder_ + entryName);
            continue;
        }
        // The link keeps the path as given, so a relative generated folder would be looked up from
        // inside the scratch folder.
        fs::create_symlink(entry.path(), folder_ + entryName);
    }
    fs::create_directories(folder_ + "Screenshots");
}

ScratchData::~ScratchData() {
    // The error code overload keeps a failed delete from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

// For "SFX/jump.wav" the link SFX becomes a real folder of links, then the link jump.wav is
// removed. Deeper folders appear as links in the new folder, so the next round of the loop opens
// them the same way.
void ScratchData::Unlink(const std::string& relative) {
    fs::path walked = folder_;
    for (const fs::path& part : fs::path(relative).parent_path()) {
        walked /= part;
        if (!fs::is_symlink(walked)) continue;
        // The target has to be read before the link that names it is removed.
        fs::path target = fs::read_symlink(walked);
        fs::remove(walked);
        fs::create_directory(walked);
        for (const auto& entry : fs::directory_iterator(target))
            fs::create_symlink(entry.path(), walked / entry.path().filename());
    }
    std::error_code ignored;
    fs::remove(folder_ + relative, ignored);
}

void ScratchData::Replace(const std::string& relative, const std::string& bytes) {
    Unlink(relative);
    // Without the Unlink before it, this stream would follow the link and overwrite the generated
    // file.
    std::ofstream(folder_ + relative, std::ios::binary) << bytes;
}

void ScratchData::Remove(const std::string& relative) { Unlink(relative); }

void ScratchData::Cut(const std::string& relative, size_t bytes) {
    // Read first, since Replace removes the link to the bytes. A count beyond the file's size
    // keeps the whole file.
    std::string whole = Read(relative);
    Replace(relative, whole.substr(0, bytes));
}

std::string ScratchData::Read(const std::string& relative) const { return ReadFile(folder_ + relative); }

}  // namespace support
