/*
 * Writes PNG pictures for judging the artwork by eye: a contact sheet of thumbnails, and mock game
 * screens of 1024 x 768 laid out from fixed coordinates. Both send pictures through AsLoaded
 * first, so 8-bit colour and keyed-out areas show. WritePreviews gives each mock screen its own
 * Screen, draws from back to front on its canvas and saves it at the end of the block. A missing
 * picture leaves a gap in the contact sheet, but makes a Screen throw, which ends the remaining
 * previews.
 */
#include "review.h"

#include <array>
#include <stdexcept>

#include "palette.h"

namespace forge {

namespace fs = std::filesystem;

namespace {

// A picture as the game sees it after loading: 8-bit, the key made clear.
Image AsLoaded(const Image& img, Key key, const std::string& file) {
    // The length check keeps substr from starting before the beginning of a short name. The match
    // is case-sensitive.
    bool dds = file.size() > 4 && file.substr(file.size() - 4) == ".dds";
    Image out(img.w, img.h);
    for (size_t i = 0; i < img.px.size(); ++i) {
        Pixel8 p = KeyedPixel(img.px[i], key, dds);
        float a = p.a / 255.0f;
        // The key is tested on the 8-bit values, and only an exact match counts: (0, 0, 1) stays
        // visible under the black key. A match overrides whatever alpha the pixel had.
        if (key == Key::kBlack && p.r == 0 && p.g == 0 && p.b == 0) a = 0;
        if (key == Key::kWhite && p.r == 255 && p.g == 255 && p.b == 255) a = 0;
        out.px[i] = {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, a};
    }
    return out;
}

void Save(const Image& img, const fs::path& file) { WriteFileAtomically(file, EncodePicture(".png", img, Key::kNone)); }

// Keeps a reference to the picture map, which must outlive the Screen, and a private cache of the
// pictures already converted by AsLoaded.
class Screen {
public:
    explicit Screen(const std::map<std::string, Image>& pictures) : pictures_(pictures), canvas_(1024, 768, Hex(0x000000)) {}

    // Draws a picture over the rectangle (x1, y1)-(x2, y2); reversed corners
    // mirror it, as the engine does. alpha holds the corner opacities
    // top-left, top-right, bottom-left, bottom-right.
    void Draw(const std::string& file, float x1, float y1, float x2, float y2, float u0 = 0, float v0 = 0,
              float u1 = 1, float v1 = 1, std::array<float, 4> alpha = {1, 1, 1, 1}) {
        const Image& src = Loaded(file);
        // Sorted corners serve the loop only. The fractions below use the corners as given, so a
        // reversed pair runs the picture backwards.
        float lx = std::min(x1, x2), hx = std::max(x1, x2), ly = std::min(y1, y2), hy = std::max(y1, y2);
        for (int y = std::max(0, int(ly)); y < std::min(768, int(std::ceil(hy))); ++y)
            for (int x = std::max(0, int(lx)); x < std::min(1024, int(std::ceil(hx))); ++x) {
                float s = (x + 0.5f - x1) / (x2 - x1), t = (y + 0.5f - y1) / (y2 - y1);
                // Drops pixels whose centre lies outside a fractional edge. For rows 614.4 to
                // 646.4 the loop visits 614 to 646, but 646.5 is past the edge, leaving 32 rows.
                if (s < 0 || s > 1 || t < 0 || t > 1) continue;
                float u = Lerp(u0, u1, s), v = Lerp(v0, v1, t);
                // Takes the nearest texel without smoothing. The clamp is needed because u = 1
                // would index one past the last column.
                Rgba c = src.at(std::clamp(int(u * src.w), 0, src.w - 1), std::clamp(int(v * src.h), 0, src.h - 1));
                float a = Lerp(Lerp(alpha[0], alpha[1], s), Lerp(alpha[2], alpha[3], s), t);
                c.a *= a;
                canvas_.at(x, y) = Over(canvas_.at(x, y), c);
            }
    }
    // Text of 16 x 16 letter pictures, stepping as the menus' list text does.
    void ListText(std::string text, float x0, float y) {
        float advance = 0;
        for (char c : text) {
            // Checked before drawing, so the last letter may start as far in as 375 and end 16
            // pixels later.
            if (advance > 375) break;
            if (c != ' ') Draw(CharFile(c), x0 + advance, y, x0 + advance + 16, y + 16);
            // Letter cells are 16 wide but the step varies, so cells overlap: after an "i" the
            // next letter starts only 6 pixels on. A space draws nothing and steps 11.
            advance += (c == 'i' || c == '.' || c == '\'' || c == ':') ? 6
                       : (c == 'm' || c == 'w' || (c >= '0' && c <= '9')) ? 17 : 11;
        }
    }
    void Chars(const std::string& text, float x0, float y, float step) {
        for (size_t i = 0; i < text.size(); ++i) Draw(CharFile(text[i]), x0 + step * i, y, x0 + step * i + 16, y + 16);
    }
    void Line(float x1, float y1, float x2, float y2, Rgba c) {
        // With radius 0.5 coverage is 1 minus the distance to the line. A horizontal line at a
        // whole y lies between two rows of centres and shades both by half.
        canvas_.Layer([c](float, float) { return c; },
                      [&](float x, float y) { return Coverage(SdSegment(x, y, x1, y1, x2, y2, 0.5f)); });
    }
    void Crosshair(float x, float y, float alpha) {
        Line(0, y, 1024, y, Rgb(0, 1, 0, alpha));
        Line(x, 0, x, 768, Rgb(0, 1, 0, alpha));
    }
    void Backdrop() {
        // Three 512-pixel tiles that leave the lower right open. The bottom one runs to 1024 and
        // is cut off at the canvas edge, 768.
        Draw("ScrTex/opt1.dds", 0, 0, 512, 512);
        Draw("ScrTex/opt2.dds", 512, 0, 1024, 512);
        Draw("ScrTex/opt3.dds", 0, 512, 512, 1024);
    }
    // Stand-in for the live 3D scene behind the menus: the day sky over the
    // snow, with the course picture laid over it as the menu does.
    void MenuWorld() {
        Draw("skies/frsdayft.jpg", 0, -200, 1024, 824);
        // The distance is horizon minus y, negative below the wavy line at 520 ± 30, so the snow
        // fills downwards. The gradient spans the 248 rows from 520 to 768.
        canvas_.Layer([](float, float y) { return Mix(Hex(0xE8F2FA), Hex(0xB8CCDD), Clamp01((y - 520) / 248)); },
                      [](float x, float y) { return Coverage(520 + 30 * std::sin(x / 170) - y); });
        // Neighbouring tiles carry equal opacities along their shared edges, such as 0.2 and 0.3
        // between the first two, so no seam shows. Changing one corner means changing it in the
        // tiles that touch it.
        Draw("ScrTex/wreset1.jpg", 0, 0, 512, 512, 0, 0, 1, 1, {0.2f, 0.2f, 0.3f, 0.3f});
        Draw("ScrTex/wreset2.jpg", 512, 0, 1024, 512, 0, 0, 1, 1, {0.2f, 0.7f, 0.3f, 0.7f});
        Draw("ScrTex/wreset3.jpg", 0, 512, 512, 1024, 0, 0, 1, 1, {0.3f, 0.3f, 0.2f, 0.2f});
        Draw("ScrTex/wreset4.jpg", 512, 512, 1024, 1024, 0, 0, 1, 1, {0.3f, 0.7f, 0.2f, 0.7f});
    }
    Image& Canvas() { return canvas_; }

private:
    // Signs in the table have spelt-out file names; other characters name their file themselves,
    // so "a" becomes a.dds. Case is kept, so text needs letters in the case the pictures are filed
    // under.
    static std::string CharFile(char c) {
        static const std::map<char, std::string> signs = {
            {'*', "asterik"}, {'\\', "bkslash"}, {'/', "fwslash"}, {'.', "period"}, {':', "colon"}, {'%', "percent"}};
        auto it = signs.find(c);
        return "ScrTex/Chars/" + (it != signs.end() ? it->second : std::string(1, c)) + ".dds";
    }
    const Image& Loaded(const std::string& file) {
        // Each picture is converted once per Screen. Returning a reference into the map is sound
        // because later insertions do not move existing entries.
        if (auto it = loaded_.find(file); it != loaded_.end()) return it->second;
        auto src = pictures_.find(file);
        if (src == pictures_.end()) throw std::runtime_error("preview needs " + file);
        // Only pictures and names reach this class, not recipes, so the key is worked out from the
        // name. It has to agree with the key in the picture's recipe; a new white-keyed file must
        // be added here.
        bool white = file == "snowmake.bmp" || file == "xxsign.bmp";
        bool keyed = file.find(".jpg") == std::string::npos && file != "Boards/x72.bmp";
        return loaded_[file] = AsLoaded(src->second, keyed ? (white ? Key::kWhite : Key::kBlack) : Key::kNone, file);
    }
    const std::map<std::string, Image>& pictures_;
    std::map<std::string, Image> loaded_;
    Image canvas_;
};

// Accept and Back share one picture placed at 50, with the words starting at 51 and 208. The
// bullets, centred on 38 and 197, sit just left of them.
void OptionsFooter(Screen& s) {
    s.Draw("ScrTex/okback.dds", 50, 530, 306, 546);
    s.Draw("ScrTex/liloval.dds", 30, 536, 46, 555);
    s.Draw("ScrTex/liloval.dds", 189, 536, 205, 555);
}

void Credits(Screen& s) { s.Draw("credits.dds", 10, 700, 266, 764); }

}  // namespace

void WriteContactSheet(const std::map<std::string, Image>& pictures, const std::vector<PictureRecipe>& order,
                       const fs::path& file) {
    const int cell = 128, labelH = 14, cols = 12, pad = 6;
    // Rounds up so that a partly filled row gets its space: 25 pictures need (25 + 11) / 12 = 3
    // rows.
    int rows = int((order.size() + cols - 1) / cols);
    Image sheet(cols * (cell + pad) + pad, rows * (cell + labelH + pad) + pad, Hex(0x202428));
    Lettering small;
    small.font = "DejaVu Sans";
    small.size = 9;
    small.top = small.bottom = Hex(0xE0E0E0);
    small.outlineRadius = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        auto it = pictures.find(order[i].file);
        // The position comes from i, so a skipped picture leaves its cell empty and the others
        // stay in recipe order.
        if (it == pictures.end()) continue;
        Image loaded = AsLoaded(it->second, order[i].key, order[i].file);
        int cx = pad + int(i % cols) * (cell + pad), cy = pad + int(i / cols) * (cell + labelH + pad);
        // Fits the longer side to the cell, enlarging small pictures too. A 256 x 16 label gets
        // scale 0.5 and becomes 128 x 8.
        float scale = std::min(float(cell) / loaded.w, float(cell) / loaded.h);
        // At least one pixel each way, since a very thin picture could round down to nothing and
        // Resize divides by these sizes.
        int tw = std::max(1, int(loaded.w * scale)), th = std::max(1, int(loaded.h * scale));
        Image thumb = Resize(loaded, tw, th);
        // A checkerboard behind shows what is see-through.
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                bool dark = ((x / 8) + (y / 8)) % 2;
                sheet.at(cx + x, cy + y) = Over(dark ? Hex(0x6A7078) : Hex(0x9AA0A8), thumb.at(x, y));
            }
        std::string name = order[i].file;
        // Keeps the end of a long name, which tells files in one folder apart: three dots and the
        // last 19 characters make 22.
        if (name.size() > 22) name = "..." + name.substr(name.size() - 19);
        DrawLettering(sheet, name, small, float(cx), float(cy + cell + 10), float(cell));
    }
    Save(sheet, file);
}

void WritePreviews(const std::map<std::string, Image>& pictures, const fs::path& folder) {
    // Creates missing parent folders as well and accepts an existing one; it comes before the
    // first Save.
    fs::create_directories(folder);
    {
        Screen s(pictures);
        s.Draw("LoadScr/ScreenA1.jpg", 0, 0, 512, 512);
        s.Draw("LoadScr/ScreenA2.jpg", 512, 0, 1024, 512);
        s.Draw("LoadScr/ScreenA3.jpg", 0, 512, 512, 1024);
        s.Draw("LoadScr/ScreenA4.jpg", 512, 512, 1024, 1024);
        Lettering msg;
        msg.font = "OCRA";
        msg.size = 20;
        msg.top = msg.bottom = Rgb(0, 1, 0);
        msg.outlineRadius = 0;
        DrawLettering(s.Canvas(), "Loading Sound Effects", msg, 570, 720 + 16);
        Save(s.Canvas(), folder / "loading.png");
    }
    {
        Screen s(pictures);
        s.MenuWorld();
        s.Backdrop();
        s.Draw("ScrTex/picklvl.dds", 50, 200, 306, 216);
        s.Draw("ScrTex/exit.dds", 75, 250, 203, 266);
        s.Draw("ScrTex/soundopt.dds", 50, 400, 306, 416);
        s.Draw("ScrTex/controlo.dds", 75, 450, 331, 466);
        s.Draw("ScrTex/graphico.dds", 100, 500, 356, 516);
        // Each bullet stands 20 pixels left of its label and 7 below its top: the label at (50,
        // 200) has its bullet at (30, 207). Moving a label means moving its bullet here.
        for (auto [x, y] : {std::pair{30, 207}, {55, 257}, {30, 407}, {55, 457}, {80, 507}})
            s.Draw("ScrTex/liloval.dds", x, y, x + 16, y + 16);
        // The crosshair marks the chosen entry by crossing at its bullet's centre: 30 + 8 and 207
        // + 8.
        s.Crosshair(38, 215, 0.8f);
        Credits(s);
        Save(s.Canvas(), folder / "main_menu.png");
    }
    {
        Screen s(pictures);
        s.MenuWorld();
        s.Backdrop();
        s.Draw("ScrTex/picklvl.dds", 50, 220, 306, 236);
        s.Draw("ScrTex/soundexp.dds", 53, 245, 565, 501);
        s.Draw("ScrTex/liloval.dds", 30, 227, 46, 243);
        const char* rows[] = {"** back to main menu", "alpine run", "canyon", "night rail", "powder bowl",
                              "the glacier", "frostbite pass", "summit", "yeti ridge"};
        // The count must match the rows array above. Rows are 19 pixels apart for 16-pixel
        // letters, and row 2 gets the second hexagon picture.
        for (int r = 0; r < 9; ++r) {
            float y = 250 + 19.0f * r;
            s.Draw(r == 2 ? "ScrTex/hexagon2.dds" : "ScrTex/hexagon.dds", 70, y, 86, y + 16);
            s.ListText(rows[r], 91, y);
        }
        // Both corner pairs are reversed, which turns the up arrow upside down to make the down
        // arrow. The next line reverses only x, so that one still points up.
        s.Draw("ScrTex/uparrow.dds", 494, 408, 480, 344);
        s.Draw("ScrTex/uparrow.dds", 494, 260, 480, 324);
        s.Crosshair(38, 235, 0.3f);
        Credits(s);
        Save(s.Canvas(), folder / "level_select.png");
    }
    {
        Screen s(pictures);
        s.MenuWorld();
        s.Backdrop();
        s.Draw("ScrTex/fxvol.dds", 50, 170, 306, 186);
        s.Draw("ScrTex/musicvol.dds", 75, 220, 331, 236);
        s.Draw("ScrTex/musicdir.dds", 100, 270, 356, 286);
        // Starts 230 pixels into the Music Folder label at 100, the distance AddMenuLabels allows
        // for when it limits that label's ink to 224.
        s.Draw("ScrTex/enteredt.dds", 330, 269, 586, 285);
        s.Draw("ScrTex/soundexp.dds", 103, 295, 615, 551);
        OptionsFooter(s);
        for (auto [x, y] : {std::pair{30, 177}, {55, 227}, {80, 277}}) s.Draw("ScrTex/liloval.dds", x, y, x + 16, y + 16);
        // Three digits at 16 pixels each run from 301 to 349, exactly where the percent sign
        // begins, so the value must stay three characters long.
        for (auto [y, pct] : {std::pair{170, "070"}, {220, "050"}}) {
            s.Draw("ScrTex/larrow.dds", 280, y, 296, y + 16);
            s.Chars(pct, 301, y, 16);
            s.Draw("ScrTex/Chars/percent.dds", 349, y, 365, y + 16);
            s.Draw("ScrTex/rarrow.dds", 370, y, 386, y + 16);
        }
        const char* rows[] = {"** play: music", "** view higher folder", "chill", "rock + roll [live]", "hip-hop + rap"};
        for (int r = 0; r < 5; ++r) {
            float y = 300 + 19.0f * r;
            s.Draw(r == 0 ? "ScrTex/folder2.dds" : "ScrTex/folder.dds", 115, y, 131, y + 16);
            s.ListText(rows[r], 136, y);
        }
        s.Crosshair(88, 285, 0.3f);
        Credits(s);
        Save(s.Canvas(), folder / "sound_options.png");
    }
    {
        Screen s(pictures);
        s.MenuWorld();
        s.Backdrop();
        s.Draw("ScrTex/bloodfx.dds", 50, 200, 306, 216);
        s.Draw("ScrTex/drawdist.dds", 75, 250, 331, 266);
        s.Draw("ScrTex/snowfall.dds", 100, 300, 356, 316);
        s.Draw("ScrTex/fps.dds", 125, 350, 381, 366);
        OptionsFooter(s);
        for (auto [x, y] : {std::pair{30, 207}, {55, 257}, {80, 307}, {105, 357}})
            s.Draw("ScrTex/liloval.dds", x, y, x + 16, y + 16);
        // The left arrows in this block stand 230, 215, 200 and 185 pixels into their labels.
        // AddMenuLabels sizes the label text to end before these points, so the two must be
        // changed together.
        s.Draw("ScrTex/larrow.dds", 280, 200, 296, 216);
        s.Draw("ScrTex/enabled.dds", 296, 200, 424, 216);
        // The right arrow overlaps the 128-pixel value picture from 79 pixels in; the word's ink
        // is kept to 76 so that it stays readable.
        s.Draw("ScrTex/rarrow.dds", 375, 200, 391, 216);
        s.Draw("ScrTex/larrow.dds", 290, 250, 306, 266);
        s.Chars("3000", 311, 250, 16);
        s.Draw("ScrTex/rarrow.dds", 380, 250, 396, 266);
        s.Draw("ScrTex/larrow.dds", 300, 300, 316, 316);
        s.Draw("ScrTex/enabled.dds", 316, 300, 444, 316);
        s.Draw("ScrTex/rarrow.dds", 395, 300, 411, 316);
        s.Draw("ScrTex/larrow.dds", 310, 350, 326, 366);
        s.Draw("ScrTex/disabled.dds", 326, 350, 454, 366);
        s.Draw("ScrTex/rarrow.dds", 405, 350, 421, 366);
        s.Crosshair(63, 265, 0.8f);
        Credits(s);
        Save(s.Canvas(), folder / "graphics_options.png");
    }
    {
        Screen s(pictures);
        s.MenuWorld();
        s.Backdrop();
        s.Draw("ScrTex/mousesen.dds", 50, 170, 306, 186);
        OptionsFooter(s);
        s.Draw("ScrTex/liloval.dds", 30, 177, 46, 193);
        s.Draw("ScrTex/larrow.dds", 300, 170, 316, 186);
        s.Chars("+0", 316, 170, 16);
        s.Draw("ScrTex/rarrow.dds", 348, 170, 364, 186);
        s.Draw("ScrTex/mouseinv.dds", 50, 200, 306, 216);
        s.Draw("ScrTex/liloval.dds", 30, 207, 46, 223);
        s.Draw("ScrTex/larrow.dds", 300, 200, 316, 216);
        s.Draw("ScrTex/disabled.dds", 316, 200, 444, 216);
        s.Draw("ScrTex/rarrow.dds", 397, 200, 413, 216);
        s.Draw("ScrTex/enteredt.dds", 50, 240, 306, 256);
        // kx is where the key's name starts: 170 pixels into a label in the left column (60 + 170
        // = 230), 195 in the right one (325 + 195 = 520).
        struct Row {
            const char* file;
            float x, y, kx;
            const char* key;
        };
        const Row rows[] = {{"0jump", 60, 270, 230, "space"},   {"0speed", 60, 295, 230, "lshift"},
                            {"0left", 60, 320, 230, "left"},    {"0right", 325, 320, 520, "right"},
                            {"0crail", 60, 345, 230, "z"},      {"0nuclear", 325, 345, 520, "b"},
                            {"0indy", 60, 370, 230, "x"},       {"0method", 325, 370, 520, "c"},
                            {"0iguana", 60, 395, 230, "v"},     {"0tail", 325, 395, 520, "n"},
                            {"0song", 60, 420, 230, "p"},       {"0shot", 60, 445, 230, "f12"}};
        for (const Row& r : rows) {
            s.Draw(std::string("ScrTex/") + r.file + ".dds", r.x, r.y, r.x + 256, r.y + 16);
            // The x corners are reversed, so the bullet extends 16 pixels to the left of the label
            // and is mirrored.
            s.Draw("ScrTex/liloval.dds", r.x, r.y + 7, r.x - 16, r.y + 23);
            float adv = 0;
            for (char c : std::string(r.key)) {
                s.Chars(std::string(1, c), r.kx + adv, r.y, 16);
                // Steps like ListText but without its narrow punctuation or length limit. In "f12"
                // the letters start at 0, 11 and 28.
                adv += c == 'i' ? 6 : (c == 'm' || c == 'w' || (c >= '0' && c <= '9')) ? 17 : 11;
            }
        }
        s.Crosshair(52, 285, 0.8f);
        Credits(s);
        Save(s.Canvas(), folder / "control_options.png");
    }
    {
        // A run with the pause menu over it.
        Screen s(pictures);
        s.Draw("skies/frsdayft.jpg", 0, -200, 1024, 824);
        s.Backdrop();
        s.Draw("ScrTex/resume.dds", 50, 200, 178, 216);
        s.Draw("ScrTex/restart.dds", 75, 250, 203, 266);
        s.Draw("ScrTex/quit.dds", 100, 300, 356, 316);
        s.Draw("ScrTex/soundopt.dds", 50, 400, 306, 416);
        s.Draw("ScrTex/controlo.dds", 75, 450, 331, 466);
        s.Draw("ScrTex/graphico.dds", 100, 500, 356, 516);
        for (auto [x, y] : {std::pair{30, 207}, {55, 257}, {80, 307}, {30, 407}, {55, 457}, {80, 507}})
            s.Draw("ScrTex/liloval.dds", x, y, x + 16, y + 16);
        s.Crosshair(88, 315, 0.8f);
        Save(s.Canvas(), folder / "pause_menu.png");
    }
    {
        Screen s(pictures);
        s.Draw("skies/frsdayft.jpg", 0, -200, 1024, 824);
        s.Canvas().Layer([](float, float y) { return Mix(Hex(0xF2F7FB), Hex(0xC4D4E2), Clamp01((y - 420) / 348)); },
                         [](float x, float y) { return Coverage(420 + 40 * std::sin(x / 200) - y); });
        s.Draw("ScrTex/HUDtopb.dds", 0, 0, 512, 64);
        // Running u from 1 to 0 mirrors the same bar for the right half of the screen.
        s.Draw("ScrTex/HUDtopb.dds", 512, 0, 1024, 64, 1, 0, 0, 1);
        s.Draw("ScrTex/HUDbottm.dds", 0, 704, 256, 768);
        s.Draw("ScrTex/HUDtime.dds", 70, 7, 134, 23);
        s.Draw("ScrTex/HUDtrick.dds", 280, 7, 344, 23);
        s.Draw("ScrTex/HUDkills.dds", 295, 27, 359, 43);
        s.Draw("ScrTex/HUDhelth.dds", 730, 7, 794, 23);
        s.Draw("ScrTex/HUDpacks.dds", 510, 7, 638, 23);
        // Groups of three characters are 48 wide but placed 38 apart, so the colon's cell runs 10
        // pixels under the next digit. The clock starts 51 into the Time label: 70 + 51 = 121.
        s.Chars("03:", 121, 7, 16);
        s.Chars("07:", 159, 7, 16);
        s.Chars("53", 197, 7, 16);
        s.Chars("012450", 351, 7, 16);
        s.Chars("000300", 351, 27, 16);
        s.Chars("0", 625, 7, 16);
        s.Draw("ScrTex/HUDslash.dds", 641, 7, 657, 23);
        s.Chars("0", 662, 7, 16);
        s.Draw("ScrTex/HUDhbarb.dds", 768, 0, 1024, 64);
        float h = 0.7f;
        // Moves the left edge and the texture start together, so the bar is cut rather than
        // squeezed. At h = 0.7 it begins at 768 + 0.3 * 256 = 844.8 and reads from u = 0.3.
        s.Draw("ScrTex/HUDhbar.dds", 768 + (1 - h) * 256, 0, 1024, 64, 1 - h, 0, 1, 1);
        s.Draw("ScrTex/HUDuzi.bmp", 3, 742, 67, 774);
        s.Chars("27", 49, 747, 16);
        s.Draw("ScrTex/HUDslash.dds", 80, 747, 96, 763);
        s.Chars("096", 99, 747, 16);
        // One grey tick for each of the 27 rounds shown above, 5 pixels apart from 154 to 284. The
        // taller orange mark takes place 28; changing the count means changing all three.
        for (int i = 1; i <= 27; ++i)
            s.Line(5.0f * i + 149, 757, 5.0f * i + 149, 762, Rgb(0.7f, 0.7f, 0.7f));
        s.Line(5.0f * 28 + 149, 754, 5.0f * 28 + 149, 762, Rgb(1, 0.5f, 0));
        s.Draw("reticle2.dds", 504, 376, 520, 392);
        // "360 Backflip To Crail" slid to the centre, and a headshot under it.
        float width = 105 + 215 + 195;
        // Centres the phrase by its summed word widths: (1024 - 515) / 2 = 254.5. The offsets 105
        // and 320 below are running sums of those widths, so they change with them.
        float t = (1024 - width) / 2;
        s.Draw("ScrTex/360.dds", t, 614.4f, t + 128, 646.4f);
        s.Draw("ScrTex/backflip.dds", t + 105, 614.4f, t + 105 + 256, 646.4f);
        s.Draw("ScrTex/crail.dds", t + 320, 614.4f, t + 320 + 256, 646.4f);
        float k = (1024 - 235) / 2.0f;
        s.Draw("ScrTex/bhedshot.dds", k - 120, 649.4f, k - 120 + 256, 681.4f);
        s.Draw("ScrTex/killtrik.dds", 256, 465, 768, 721, 0, 0, 1, 1, {0.8f, 0.8f, 0.8f, 0.8f});
        Save(s.Canvas(), folder / "hud.png");
    }
    {
        // The course-return picture at full strength.
        Screen s(pictures);
        s.Draw("ScrTex/wreset1.jpg", 0, 0, 512, 512);
        s.Draw("ScrTex/wreset2.jpg", 512, 0, 1024, 512);
        s.Draw("ScrTex/wreset3.jpg", 0, 512, 512, 1024);
        s.Draw("ScrTex/wreset4.jpg", 512, 512, 1024, 1024);
        Save(s.Canvas(), folder / "course_return.png");
    }
}

}  // namespace forge
