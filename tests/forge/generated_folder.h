// Two data folders made by forge once per test run (the forge_data
// fixture): the first a fresh install, the second over a folder where the
// player already has preferences. Readers for the formats the tests open.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace forge_test {

const std::filesystem::path& FreshFolder();
const std::filesystem::path& SecondFolder();  // made after FreshFolder, with a player's preferences.txt
extern const char* const kPlayerPreferences;
void MakeFolders();

std::vector<uint8_t> ReadBytes(const std::filesystem::path& file);

struct Picture {
    std::string format;  // "jpeg", "bmp24", "dds32", or a description of what is wrong
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // for bmp and dds only, top row first
};
Picture ReadPicture(const std::filesystem::path& file);

struct Wave {
    bool pcm16 = false;
    int channels = 0, rate = 0;
    std::vector<float> samples;
};
Wave ReadWave(const std::filesystem::path& file);

}  // namespace forge_test
