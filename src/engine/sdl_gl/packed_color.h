// Colours arrive as the game's packed Longs: alpha in the top byte, then red,
// green and blue; -1 is opaque white.
#pragma once

#include <cstdint>

namespace eng::sdlgl {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

inline Rgba8 UnpackColor(int32_t packed) {
    const uint32_t bits = static_cast<uint32_t>(packed);
    return Rgba8{static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 8),
                 static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 24)};
}

}  // namespace eng::sdlgl
