#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes a PNG from BGR rows, bottom row first (as the picture is read back).
// False on a write error.
bool WritePng24(const std::string& path, int width, int height, const std::vector<uint8_t>& bgrBottomUp);

}  // namespace eng
