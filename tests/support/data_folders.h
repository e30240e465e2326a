// Folders and files for the tests, the benchmarks and the fuzzers: fresh
// folders of their own, small files of every kind the game reads, and a
// private data folder made of links to the generated one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace support {

// A fresh, empty folder of this process under the temporary folder, named
// after `name`; ends in '/'.
std::string FreshFolder(const std::string& name);
// Writes the bytes to `path`, making the folders on its way.
void WriteFile(const std::string& path, const std::string& bytes);
// The whole file, or "" when it cannot be read.
std::string ReadFile(const std::string& path);

// Small files of the formats the game reads.
std::string TinyBmp();  // 2x2, 24 bits: black, white over grey, red
std::string TinyDds();  // the same four pixels, 32-bit BGRA
std::string SilentWav(uint32_t samples, uint32_t rate = 8000);  // 16-bit mono PCM
std::string FlatHeightMap(int width, int depth, float height);  // HMI1, every sample `height`

// The generated data folder of this build (build/Data), ending in '/'.
std::string GeneratedDataFolder();

// A private data folder over a generated one: every entry is a link to the
// generated file, so a test can take one file away or put a damaged one in
// its place without copying 30 MB. The folder also holds the test's own
// preferences file (a copy), screenshots and engine log.
class ScratchData {
public:
    explicit ScratchData(const std::string& name);
    ScratchData(const std::string& name, const std::string& generatedFolder);
    ~ScratchData();
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;

    const std::string& Folder() const { return folder_; }  // ends in '/'
    // `relative` uses '/': "SFX/jump.wav". Replace writes the bytes in place of
    // the link; Remove leaves nothing; Cut keeps the first `bytes` bytes.
    void Replace(const std::string& relative, const std::string& bytes);
    void Remove(const std::string& relative);
    void Cut(const std::string& relative, size_t bytes);
    std::string Read(const std::string& relative) const;

private:
    // Makes every folder on the way to `relative` a real folder of links.
    void Unlink(const std::string& relative);
    std::string folder_;
};

}  // namespace support
