// The one-line labels of the menu screens and the HUD bars. Each label is
// drawn at its own size on screen, so the text is sized for the room the
// screen leaves it before the next arrow, value or label.
#include "catalogue.h"
#include "palette.h"

namespace forge {

namespace {

struct Label {
    const char* file;
    int width;
    const char* text;
    float room;  // widest the ink may be before it runs into what follows on screen
};

// Baseline 12 leaves room for descenders and the rim in 16 rows.
Image DrawLabel(int w, const std::string& text, float room, const Lettering& style) {
    Image img(w, 16);
    DrawLettering(img, text, style, 1, 12, room);
    return img;
}

}  // namespace

void AddMenuLabels(std::vector<PictureRecipe>& out) {
    static const Label kLabels[] = {
        {"ScrTex/picklvl.dds", 256, "Select Level", 250},
        {"ScrTex/resume.dds", 128, "Resume", 124},
        {"ScrTex/restart.dds", 128, "Restart", 124},
        {"ScrTex/quit.dds", 256, "Quit To Main Menu", 250},
        {"ScrTex/exit.dds", 128, "Exit", 124},
        {"ScrTex/soundopt.dds", 256, "Sound Options", 250},
        {"ScrTex/controlo.dds", 256, "Control Options", 250},
        {"ScrTex/graphico.dds", 256, "Graphics Options", 250},
        {"ScrTex/fxvol.dds", 256, "Effects Volume", 224},      // left arrow at +230
        {"ScrTex/musicvol.dds", 256, "Music Volume", 199},     // left arrow at +205
        {"ScrTex/musicdir.dds", 256, "Music Folder", 224},     // "Press Enter To Edit" at +230
        {"ScrTex/enteredt.dds", 256, "Press Enter To Edit", 250},
        {"ScrTex/mousesen.dds", 256, "Mouse Sensitivity", 244},  // left arrow at +250
        {"ScrTex/mouseinv.dds", 256, "Mouse Invert", 244},
        {"ScrTex/enabled.dds", 128, "Enabled", 76},    // the right arrow covers from +79
        {"ScrTex/disabled.dds", 128, "Disabled", 76},
        {"ScrTex/drawdist.dds", 256, "Draw Distance", 209},    // left arrow at +215
        {"ScrTex/bloodfx.dds", 256, "Blood Effects", 224},     // left arrow at +230
        {"ScrTex/snowfall.dds", 256, "Falling Snow", 194},     // left arrow at +200
        {"ScrTex/fps.dds", 256, "Frame Rate", 179},            // left arrow at +185
        // Key rows: the key's name starts 170 (left column) or 195 (right) in.
        {"ScrTex/0crail.dds", 256, "Crail", 162},
        {"ScrTex/0iguana.dds", 256, "Iguana", 162},
        {"ScrTex/0indy.dds", 256, "Indy", 162},
        {"ScrTex/0jump.dds", 256, "Jump", 162},
        {"ScrTex/0left.dds", 256, "Left", 162},
        {"ScrTex/0method.dds", 256, "Method", 187},
        {"ScrTex/0nuclear.dds", 256, "Nuclear", 187},
        {"ScrTex/0right.dds", 256, "Right", 187},
        {"ScrTex/0shot.dds", 256, "Screenshot", 162},
        {"ScrTex/0speed.dds", 256, "Speed", 162},
        {"ScrTex/0tail.dds", 256, "Tail", 187},
        {"ScrTex/0song.dds", 256, "Next Song", 162},
    };
    for (const Label& l : kLabels) {
        std::string text = l.text;
        int w = l.width;
        float room = l.room;
        out.push_back({l.file, w, 16, Key::kBlack, [w, text, room] { return DrawLabel(w, text, room, MenuLettering()); }});
    }
    // Accept and Back sit beside the two bullets at 38 and 197 of the screen,
    // the label itself starting at 50.
    out.push_back({"ScrTex/okback.dds", 256, 16, Key::kBlack, [] {
                       Image img(256, 16);
                       DrawLettering(img, "Accept", MenuLettering(), 1, 12, 130);
                       DrawLettering(img, "Back", MenuLettering(), 158, 12, 96);
                       return img;
                   }});

    static const Label kHudLabels[] = {
        {"ScrTex/HUDtime.dds", 64, "Time", 48},      // the clock starts 51 in
        {"ScrTex/HUDtrick.dds", 64, "Tricks", 62},
        {"ScrTex/HUDkills.dds", 64, "Kills", 54},    // the kill points start 56 in
        {"ScrTex/HUDpacks.dds", 128, "Packages", 110},  // the counter starts 115 in
        {"ScrTex/HUDhelth.dds", 64, "Health", 62},
    };
    for (const Label& l : kHudLabels) {
        std::string text = l.text;
        int w = l.width;
        float room = l.room;
        out.push_back({l.file, w, 16, Key::kBlack, [w, text, room] { return DrawLabel(w, text, room, HudLabelLettering()); }});
    }
}

}  // namespace forge
