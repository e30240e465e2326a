/*
 * Flips a bottom-up BGR picture into a top-down RGB copy, encodes it as PNG in memory, then writes
 * the bytes to disk.
 */
#include "png_file.h"

#include <fstream>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace eng {

bool WritePng24(const std::string& path, int width, int height, const std::vector<uint8_t>& bgr) {
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Rows are packed without padding, so a 2x2 picture needs 12 bytes; any beyond that are
    // ignored.
    if (width <= 0 || height <= 0 || bgr.size() < rowBytes * static_cast<size_t>(height)) return false;
    std::vector<uint8_t> rgb(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        // With height 3, output row 0 comes from input row 2.
        const uint8_t* from = bgr.data() + rowBytes * static_cast<size_t>(height - 1 - y);
        uint8_t* to = rgb.data() + rowBytes * static_cast<size_t>(y);
        for (size_t x = 0; x < rowBytes; x += 3) {
            to[x] = from[x + 2];
            to[x + 1] = from[x + 1];
            to[x + 2] = from[x];
        }
    }
    std::vector<uint8_t> file;
    // Captures nothing, so it converts to the plain function pointer stb takes; the vector arrives
    // through context.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (stbi_write_png_to_func(append, &file, width, height, 3, rgb.data(), static_cast<int>(rowBytes)) == 0)
        return false;
    // Truncates only after encoding succeeded, so a failed encode leaves an existing file
    // untouched.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    return static_cast<bool>(out);
}

}  // namespace eng
