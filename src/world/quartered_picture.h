// A whole-screen picture of 1024 x 1024 pixels is kept as four pictures of
// 512 x 512 (top left, top right, bottom left, bottom right); drawn from the
// screen's top-left corner its lowest 256 rows lie below the 768-row screen.
#pragma once

#include <array>
#include <cstdint>

#include "state/game_state.h"

// Draws the four quarters inside a 2D block, every coordinate times `scale`
// (a wider picture is covered by a larger one). `cornerColors()` is called
// once a quarter, in drawing order, for that quarter's four corner colours.
template <class CornerColors>
void DrawQuarteredPicture(const std::array<const char*, 4>& quarters, CornerColors cornerColors, float scale = 1) {
    auto& g = G();
    for (size_t q = 0; q < quarters.size(); ++q) {
        const std::array<int32_t, 4> c = cornerColors();
        const float x1 = static_cast<float>(q % 2) * 512, y1 = static_cast<float>(q / 2) * 512;
        const float x2 = x1 + 512, y2 = y1 + 512;
        g.screen2D.DrawTexture(EngineGlobals::GetTexture(quarters[q]), x1 * scale, y1 * scale, x2 * scale, y2 * scale,
                               c[0], c[1], c[2], c[3], 0, 0, 1, 1);
    }
}
