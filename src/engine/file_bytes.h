// Whole files read in one go: the pictures, models, maps and sounds of a
// data folder (byte by byte through a stream was most of start-up).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class FileRead { kRead, kCannotOpen, kCannotRead };

// Replaces `bytes` with the whole content of the file at `path`.
FileRead ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes);

}  // namespace eng
