// The sliding words of the trick and kill announcements, each with its
// smeared twin shown while it moves, and the pulsing "Combo" picture.
// The HUD lays words out by fixed widths, so each word's ink is made about
// that wide: one word then runs on into the next without gaps or overlaps.
#include "catalogue.h"
#include "palette.h"

namespace forge {

namespace {

struct Word {
    const char* file;
    const char* blurFile;
    int width;
    const char* text;
    float layoutWidth;  // the width the HUD steps past the word
    bool kill;
};

Lettering StyleFor(const Word& w) {
    Lettering l = AnnouncementLettering();
    if (w.kill) {
        l.top = Hex(0xFFD0C0);
        l.bottom = Hex(0xE0140E);
        l.outline = Hex(0x1E0202);
    } else if (std::string(w.text) == "TO") {
        l.top = Hex(0xFFFFFF);
        l.bottom = Hex(0x8FD4FF);
        l.outline = Hex(kNavy);
    }
    return l;
}

Image DrawWord(const Word& w) {
    Image img(w.width, 32);
    Lettering style = StyleFor(w);
    // A word's ink stops short of the next word's start, leaving a space.
    float target = std::min(w.layoutWidth - 18, float(w.width) - 6);
    size_t letters = std::string(w.text).size();
    float natural = MeasureLettering(w.text, style);
    // Widen first with letter spacing, then with the glyphs themselves.
    if (natural < target && letters > 1) {
        style.tracking += std::min(3.0f, (target - natural) / float(letters - 1));
        natural = MeasureLettering(w.text, style);
    }
    if (natural < target) style.stretch = std::min(1.5f, target / natural);
    DrawLettering(img, w.text, style, 3, 26, target);
    return img;
}

// The word smeared along its path: a trail behind it (to the left, it
// slides in left to right) over a ghost of the word itself.
Image Smear(const Image& sharp) {
    Image out(sharp.w, sharp.h);
    const int trail = 28;
    for (int y = 0; y < sharp.h; ++y)
        for (int x = 0; x < sharp.w; ++x) {
            float r = 0, g = 0, b = 0, a = 0, wsum = 0;
            for (int d = -4; d <= trail; ++d) {
                int sx = x - d;
                float wgt = d < 0 ? 0.5f : std::exp(-float(d) / 11.0f);
                wsum += wgt;
                if (sx < 0 || sx >= sharp.w) continue;
                const Rgba& c = sharp.at(sx, y);
                r += c.r * c.a * wgt;
                g += c.g * c.a * wgt;
                b += c.b * c.a * wgt;
                a += c.a * wgt;
            }
            if (a <= 1e-5f) continue;
            Rgba c{r / a, g / a, b / a, Clamp01(a / wsum * 2.6f)};
            out.at(x, y) = Over(c, WithAlpha(sharp.at(x, y), sharp.at(x, y).a * 0.35f));
        }
    return out;
}

Image DrawCombo() {
    Image img(512, 256);
    Lettering style = AnnouncementLettering();
    style.size = 112;
    style.outlineRadius = 5;
    style.glow = Hex(0xFF6A00, 0.7f);
    style.glowRadius = 9;
    style.top = Hex(0xFFFFFF);
    style.bottom = Hex(0xFFB020);
    style.outline = Hex(0x3A1200);
    style.tracking = 2;
    // The trick and kill words are drawn over rows 149 and below, so the
    // picture keeps to the rows above them.
    DrawLettering(img, "COMBO", style, 20, 124, 390);
    Lettering times = style;
    times.size = 64;
    times.outlineRadius = 4;
    times.glowRadius = 6;
    times.top = Hex(0xFFF2D0);
    times.bottom = Hex(0xFF3A10);
    DrawLettering(img, "x3", times, 412, 124, 90);
    return img;
}

}  // namespace

void AddAnnouncements(std::vector<PictureRecipe>& out) {
    static const Word kWords[] = {
        {"ScrTex/crail.dds", "ScrTex/bcrail.dds", 256, "CRAIL", 195, false},
        {"ScrTex/indy.dds", "ScrTex/bindy.dds", 256, "INDY NOSE", 260, false},
        {"ScrTex/iguana.dds", "ScrTex/biguana.dds", 256, "IGUANA", 235, false},
        {"ScrTex/tailgrab.dds", "ScrTex/btailgr.dds", 256, "TAILGRAB", 170, false},
        {"ScrTex/method.dds", "ScrTex/bmethod.dds", 256, "METHOD", 175, false},
        {"ScrTex/nuclear.dds", "ScrTex/bnuclear.dds", 256, "NUCLEAR", 260, false},
        {"ScrTex/360.dds", "ScrTex/b360.dds", 128, "360", 105, false},
        {"ScrTex/720.dds", "ScrTex/b720.dds", 128, "720", 95, false},
        {"ScrTex/1080.dds", "ScrTex/b1080.dds", 128, "1080", 115, false},
        {"ScrTex/frntflip.dds", "ScrTex/bfrntflp.dds", 256, "FRONTFLIP", 235, false},
        {"ScrTex/backflip.dds", "ScrTex/bbackflp.dds", 256, "BACKFLIP", 215, false},
        {"ScrTex/to.dds", "ScrTex/bto.dds", 64, "TO", 60, false},
        {"ScrTex/dblekill.dds", "ScrTex/bdblekil.dds", 256, "DOUBLE KILL", 260, true},
        {"ScrTex/headshot.dds", "ScrTex/bhedshot.dds", 256, "HEADSHOT", 235, true},
        {"ScrTex/kill.dds", "ScrTex/bkill.dds", 128, "KILL", 105, true},
    };
    for (const Word& w : kWords) {
        out.push_back({w.file, w.width, 32, Key::kBlack, [w] { return DrawWord(w); }});
        out.push_back({w.blurFile, w.width, 32, Key::kBlack, [w] { return Smear(DrawWord(w)); }});
    }
    out.push_back({"ScrTex/killtrik.dds", 512, 256, Key::kBlack, DrawCombo});
    // Over a dead rider, drawn twice its size.
    static const Word kWipedOut{"ScrTex/wipedout.dds", nullptr, 256, "WIPED OUT", 256, true};
    out.push_back({kWipedOut.file, kWipedOut.width, 32, Key::kBlack, [] { return DrawWord(kWipedOut); }});
}

}  // namespace forge
