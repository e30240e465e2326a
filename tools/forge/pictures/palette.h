// The colours and lettering styles the menus and the HUD share, so every
// screen reads as one game.
#pragma once

#include "image.h"
#include "text.h"

namespace forge {

inline constexpr unsigned kNavy = 0x0A1A33;
inline constexpr unsigned kDeepBlue = 0x10284A;
inline constexpr unsigned kIce = 0xBFE6FF;
inline constexpr unsigned kCyan = 0x5CC8FF;
inline constexpr unsigned kOrange = 0xFF8A1F;
inline constexpr unsigned kAmber = 0xFFC23A;

// Menu labels: 16 pixels high, white fading to ice, dark rim and shadow.
inline Lettering MenuLettering() {
    Lettering l;
    l.font = "DejaVu Sans:bold";
    l.size = 13;
    l.top = Hex(0xFFFFFF);
    l.bottom = Hex(0xA8DCFF);
    l.outline = Hex(kNavy, 0.95f);
    l.outlineRadius = 1.0f;
    l.glow = Hex(0x020814, 0.55f);
    l.glowRadius = 1.2f;
    l.tracking = 0.4f;
    return l;
}

// Labels on the HUD bars: amber so they stand apart from the white numbers.
inline Lettering HudLabelLettering() {
    Lettering l = MenuLettering();
    l.top = Hex(0xFFE08A);
    l.bottom = Hex(kOrange);
    l.outline = Hex(0x1A0C02, 0.95f);
    return l;
}

// Big sliding words of the trick and kill announcements.
inline Lettering AnnouncementLettering() {
    Lettering l;
    l.font = "DejaVu Sans:bold:oblique";
    l.size = 30;
    l.top = Hex(0xFFF6B0);
    l.bottom = Hex(0xFF7A10);
    l.outline = Hex(0x2A0E02);
    l.outlineRadius = 2.0f;
    l.glow = Hex(0x000000, 0.6f);
    l.glowRadius = 1.5f;
    l.highlight = Hex(0xFFFFFF, 0.35f);
    l.tracking = 1.0f;
    return l;
}

}  // namespace forge
