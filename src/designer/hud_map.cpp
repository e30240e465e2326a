/*
 * Paints a course into a small BGRA picture and wraps BGRA pixels as a DDS file. The floor goes
 * down first and its alpha then serves as the mask for the marks across the course. Later paint
 * covers earlier: drops, then ice, then banners. World positions become pixels through the two HUD
 * scales, so a change to either moves the floor and the marks together.
 */
#include "hud_map.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace designer {
namespace {

struct Colour { uint8_t r, g, b; };
constexpr Colour kFloor{225, 238, 255};
constexpr Colour kIce{150, 225, 255};
constexpr Colour kDrop{255, 205, 130};
constexpr Colour kStartFinish{255, 150, 150};
constexpr Colour kCheckpoint{255, 245, 150};

// A pixel spans about 139 units in x, so samples lie about 35 apart and a narrow floor is still
// caught.
constexpr int kSub = 4;  // samples per pixel along each side

}  // namespace

HudMap RenderHudMap(const Course& c, const LevelFile& level) {
    HudMap map;
    map.bgra.assign(size_t(kHudMapWidth) * kHudMapHeight * 4, 0);  // transparent black
    // Ignores pixels off the picture, so callers need not clip. The opaque alpha it writes is what
    // `mark` tests later.
    auto put = [&](int px, int py, Colour col) {
        if (px < 0 || py < 0 || px >= kHudMapWidth || py >= kHudMapHeight) return;
        uint8_t* q = &map.bgra[(size_t(py) * kHudMapWidth + px) * 4];
        q[0] = col.b, q[1] = col.g, q[2] = col.r, q[3] = 255;
    };
    for (int py = 0; py < kHudMapHeight; ++py)
        for (int px = 0; px < kHudMapWidth; ++px) {
            int inside = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    // Samples sit at the middle of their sub-cells: the first, at 0.125 of a
                    // pixel, is x = 0.125 / 0.0072, about 17.
                    float x = (px + (sx + 0.5f) / kSub) / kHudMapScaleX;
                    float z = (py + (sy + 0.5f) / kSub) / kHudMapScaleZ;
                    if (z < c.zStart - 80 || z > c.zRunOutEnd) continue;
                    if (std::fabs(c.Across(x, z)) <= c.HalfWidth(z)) ++inside;
                }
            // One sample inside is enough to paint the whole pixel opaque; the count is not used
            // to blend edges.
            if (inside > 0) put(px, py, kFloor);
        }
    // Marks across the course, drawn only on pixels the floor already covers.
    auto mark = [&](float z, Colour col) {
        // A row covers about 143 units: z = 3050 gives 21.35, so row 21.
        int py = int(std::floor(z * kHudMapScaleZ));
        for (int px = 0; px < kHudMapWidth; ++px) {
            if (py < 0 || py >= kHudMapHeight) return;
            if (map.bgra[(size_t(py) * kHudMapWidth + px) * 4 + 3] != 0) put(px, py, col);
        }
    };
    for (const Section& s : c.sections)
        if (s.kind == SectionKind::kDrop || s.kind == SectionKind::kStepDown) mark(s.keyZ, kDrop);
    // Steps of 20 units are far finer than a pixel, so a sheet leaves no holes. Each point is
    // tested against the floor itself, so ice reaching into the banks is not drawn there.
    for (const IceRecord& ice : level.ice)
        for (float z = ice.z1; z <= ice.z2; z += 20)
            for (float x = ice.x1; x <= ice.x2; x += 20) {
                int px = int(std::floor(x * kHudMapScaleX)), py = int(std::floor(z * kHudMapScaleZ));
                if (std::fabs(c.Across(x, z)) <= c.HalfWidth(z)) put(px, py, kIce);
            }
    for (const BannerRecord& b : level.banners) mark(b.z, b.picture == kCheckpointBanner ? kCheckpoint : kStartFinish);
    return map;
}

// The 128 bytes ahead of the pixels are the 4-byte magic and the 124-byte header. The header
// trusts `width` and `height` while the data is copied as it comes, so `bgra` must hold width *
// height * 4 bytes.
std::vector<uint8_t> EncodeDds(int width, int height, const std::vector<uint8_t>& bgra) {
    std::vector<uint8_t> out(128 + bgra.size(), 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int b = 0; b < 4; ++b) out[at + b] = uint8_t(v >> (8 * b));
    };
    std::memcpy(out.data(), "DDS ", 4);
    put32(4, 124);                       // header size
    put32(8, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000);  // caps, height, width, pitch, pixel format
    put32(12, uint32_t(height));
    put32(16, uint32_t(width));
    put32(20, uint32_t(width * 4));      // pitch
    put32(76, 32);                       // pixel format size
    put32(80, 0x1 | 0x40);               // alpha pixels, RGB
    put32(88, 32);
    // Masks for red, green, blue and alpha in a little-endian pixel, which puts blue in the first
    // byte, as `put` writes it.
    put32(92, 0x00FF0000);
    put32(96, 0x0000FF00);
    put32(100, 0x000000FF);
    put32(104, 0xFF000000);
    put32(108, 0x1000);                  // texture
    std::memcpy(out.data() + 128, bgra.data(), bgra.size());
    return out;
}

}  // namespace designer
