// Whole files read in one go: the pictures, models, maps, sounds, levels,
// preferences and scripts (byte by byte through a stream was most of
// start-up). Only regular files are read, and never more of one than its
// kind can need: a link to /dev/zero, a FIFO or a file of many gigabytes is
// refused with a reason instead of filling the memory or waiting for ever.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class FileRead { kRead, kCannotOpen, kCannotRead, kNotAFile, kTooLarge };

// Replaces `bytes` with the whole content of the regular file at `path`,
// which may hold at most `limit` bytes (a file that grows past it while
// being read is refused too). Nothing is kept when the read fails.
FileRead ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, size_t limit);
// The first `count` bytes of the regular file (all of a shorter one): for a
// reader whose header tells how much of the file it needs.
FileRead ReadFileHead(const std::string& path, std::vector<uint8_t>* bytes, size_t count);

// What went wrong, in words that follow the file's name: "cannot be opened",
// "is a folder, not a file", "is not a regular file (a FIFO)", "is larger
// than the 4194304 bytes it may have".
std::string FileReadProblem(FileRead read, const std::string& path, size_t limit);

}  // namespace eng
