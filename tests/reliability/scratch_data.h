// A private data folder over the generated one (the forge's build/Data):
// every entry is a link to the generated file, so a test can take one file
// away or put a damaged one in its place without copying 30 MB. The folder
// also holds the test's own preferences file, screenshots and engine log.
#pragma once

#include <string>

class ScratchData {
public:
    explicit ScratchData(const std::string& name);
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

// The generated data folder the tests run over, ending in '/'.
std::string GeneratedDataFolder();

// Starts the game headless and scripted over `folder` as the program does:
// the engine, the start values, every asset and the menu level.
void StartGameOver(const std::string& folder, uint64_t seed = 1);

// StartGameOver, then the rider at the top of `course` as choosing it in the
// menu puts him, each scripted frame lasting `frameMs`.
void StartRunOver(const std::string& folder, const std::string& course, double frameMs);
