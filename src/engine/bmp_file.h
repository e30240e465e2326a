#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Writes a 24-bit BMP from BGR rows, bottom row first. False on a write error.
bool WriteBmp24(const std::string& path, int width, int height, const std::vector<uint8_t>& bgrBottomUp);

}  // namespace eng
