// Fifteen frames of a snow machine blowing up: a white flash that swells
// into a fireball, flares, darkens to smoke and fades.
#include "catalogue.h"
#include "noise.h"

namespace forge {

namespace {

Image PaintExplosionFrame(int frame) {
    Image img(64, 64);
    float t = (frame - 1) / 14.0f;                   // 0 first frame, 1 last
    float radius = 8 + 22 * std::sqrt(t);           // grows fast, then slows
    float heat = Clamp01(1.2f - t * 1.5f);          // white-hot, then cooling
    float opacity = frame <= 10 ? 1.0f : 1.0f - (frame - 10) / 5.5f;
    img.Paint([&](float x, float y) {
        float dx = x - 32, dy = y - 32 - t * 6;      // smoke rises as it cools
        float ang = std::atan2(dy, dx);
        float n = Fbm3(std::cos(ang) * 1.5f + 3, std::sin(ang) * 1.5f + 3, t * 2.5f, 970, 4);
        float turb = Fbm3(x / 9, y / 9, t * 3, 971, 4);
        float r = std::hypot(dx, dy) / (radius * (0.85f + 0.3f * n));
        float body = Clamp01(1 - SmoothStep(0.55f, 1.0f, r + turb * 0.25f));
        float core = Clamp01(1 - r * 1.3f) * heat;
        Rgba fire = Mix(Hex(0xFF3A00), Hex(0xFFC040), Clamp01(core * 1.5f + turb * 0.3f));
        fire = Mix(fire, Hex(0xFFFFF0), Clamp01(core * 2 - 0.8f));
        Rgba smoke = Mix(Hex(0x3A3430), Hex(0x8A8480), Clamp01(0.5f + turb));
        Rgba c = Mix(smoke, fire, Clamp01(heat * 1.4f - r * 0.5f + turb * 0.3f));
        c.a = body * opacity * (0.7f + 0.3f * heat);
        return c;
    });
    return img;
}

}  // namespace

void AddExplosion(std::vector<PictureRecipe>& out) {
    for (int n = 1; n <= 15; ++n)
        out.push_back({"ExploAni/ex" + std::to_string(n) + ".dds", 64, 64, Key::kBlack, [n] { return PaintExplosionFrame(n); }});
}

}  // namespace forge
