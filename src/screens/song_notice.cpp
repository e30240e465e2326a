// The song that has just started, named for a few seconds under the top
// bar at the right, where no part of the HUD is: it slides in from the edge,
// stays, and slides out again.
#include <algorithm>
#include <string>

#include "state/game_state.h"
#include "state/numbers.h"
#include "screens/menu_text.h"
#include "screens/run_notices.h"

namespace {

constexpr float kSlide = 0.4f, kHold = 4.0f;  // seconds
constexpr float kTop = 72, kRight = 1008, kPad = 8;
// A long title stops short of the picture's left half, where the debug
// overlay's lines stand, and ends in dots.
constexpr float kWidest = kRight - 448;

std::string CutToWidth(std::string text) {
    if (MenuWordsWidth(text) <= kWidest) return text;
    while (!text.empty() && MenuWordsWidth(text + "...") > kWidest) {
        // One character off the end, however many bytes it takes: up to
        // and with the byte that starts it.
        while (!text.empty()) {
            auto byte = static_cast<unsigned char>(text.back());
            text.pop_back();
            if ((byte & 0xC0) != 0x80) break;
        }
    }
    return text + "...";
}

}  // namespace

const std::string& SongNoticeText() {
    // Made again only when another song starts: the run draws it every frame.
    static std::string source, shown;
    auto& g = G();
    if (source != g.songNoticeText) {
        source = g.songNoticeText;
        shown = source.empty() ? "" : CutToWidth("music: " + ListText(source));
    }
    return shown;
}

void DrawSongNotice() {
    auto& g = G();
    if (g.gamePaused || g.inMenu || g.songNoticeText.empty()) return;
    float since = TimeOfDay() - g.songNoticeTime;
    if (since < 0 || since > kSlide * 2 + kHold) return;
    const std::string& text = SongNoticeText();
    float width = MenuWordsWidth(text);
    // How far out of sight to the right it still is: all, then none, then all again.
    float out = since < kSlide ? 1 - since / kSlide : since > kSlide + kHold ? (since - kSlide - kHold) / kSlide : 0;
    float left = kRight - width + out * (width + 2 * kPad + 16);
    g.screen2D.SetAnchor(ScreenAnchor::kRight);  // under the health bar, at the picture's edge
    int32_t shade = EngineGlobals::RGBA(0.03f, 0.08f, 0.16f, 0.6f);
    g.screen2D.DrawTexture(0, left - kPad, kTop - 5, left + width + kPad, kTop + 21, shade, -2, -2, -2);
    DrawMenuWords(text, left, kTop, EngineGlobals::RGBA(0.85f, 0.93f, 1, 1));
    g.screen2D.SetAnchor(ScreenAnchor::kCentre);
}
