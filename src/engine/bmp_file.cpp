/*
 * Builds the 54-byte header in memory, writes it, then writes the pixels row by row through one
 * padded buffer. A file that cannot be opened returns false at once; after that the stream's state
 * gives the result.
 */
#include "bmp_file.h"

#include <fstream>

namespace eng {

namespace {
// Low byte first, as BMP requires: 54 is written as 54, 0.
void Put16(std::vector<uint8_t>* out, uint32_t v) {
    out->push_back(static_cast<uint8_t>(v));
    out->push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>* out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}
}  // namespace

bool WriteBmp24(const std::string& path, int width, int height, const std::vector<uint8_t>& bgr) {
    const uint32_t rowBytes = static_cast<uint32_t>(width) * 3;
    // BMP rows fill a multiple of 4 bytes: width 5 needs 15 and takes 16, width 4 needs 12 and
    // stays at 12.
    const uint32_t paddedRow = (rowBytes + 3) & ~3u;
    const uint32_t imageBytes = paddedRow * static_cast<uint32_t>(height);
    std::vector<uint8_t> header;
    header.push_back('B');
    header.push_back('M');
    Put32(&header, 54 + imageBytes);  // file size
    Put32(&header, 0);
    Put32(&header, 54);  // pixel data offset
    Put32(&header, 40);  // BITMAPINFOHEADER
    Put32(&header, static_cast<uint32_t>(width));
    Put32(&header, static_cast<uint32_t>(height));  // positive: bottom row first
    Put16(&header, 1);
    Put16(&header, 24);
    Put32(&header, 0);  // no compression
    Put32(&header, imageBytes);
    Put32(&header, 2835);  // 72 dpi
    Put32(&header, 2835);
    Put32(&header, 0);
    Put32(&header, 0);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(header.data()), static_cast<std::streamsize>(header.size()));
    std::vector<char> row(paddedRow, 0);
    for (int y = 0; y < height; ++y) {
        size_t start = static_cast<size_t>(y) * rowBytes;
        // Pixels missing from a short bgr come out black. The padding bytes keep their initial 0.
        for (uint32_t i = 0; i < rowBytes; ++i) row[i] = start + i < bgr.size() ? static_cast<char>(bgr[start + i]) : 0;
        out.write(row.data(), paddedRow);
    }
    return static_cast<bool>(out);
}

}  // namespace eng
