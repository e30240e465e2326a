// Every picture the game loads is there, in its format, at its size, and
// keeps the colour-key rules: see-through pixels are exactly the key, kept
// pixels never are.
#include <gtest/gtest.h>

#include <set>

#include "generated_folder.h"

using namespace forge_test;

namespace {

// Holds the list of pictures with their sizes and keys, and checks the generated folder against
// it. Catalogue builds the list anew on each call, and the tests walk it, reading each picture
// they check from FreshFolder. The first test compares format and size, the second looks at the
// keyed pictures pixel by pixel, and the third counts colours in the BMPs without a key. The
// format is not listed but follows from the file's ending.
enum class Key { kNone, kBlack, kWhite };

struct Entry {
    // The path is relative to the generated folder and includes any folder below it, as in
    // Boards/x72.bmp.
    std::string file;
    int width, height;
    // Decides which pixel test applies: kNone leaves the picture out of the key check, and a BMP
    // with kNone goes to the colour count instead.
    Key key;
};

std::vector<Entry> Catalogue() {
    std::vector<Entry> c = {
        {"snowtex.jpg", 512, 512, Key::kNone},       {"reticle2.dds", 16, 16, Key::kBlack},
        {"IceAlpha.dds", 512, 512, Key::kBlack},     {"fencelow.dds", 256, 64, Key::kBlack},
        {"woodfenc.bmp", 256, 128, Key::kBlack},     {"light2.jpg", 64, 128, Key::kNone},
        {"PineTex.dds", 512, 256, Key::kBlack},      {"btree1.dds", 256, 256, Key::kBlack},
        {"btree2.dds", 512, 512, Key::kBlack},       {"fltpine1.dds", 256, 256, Key::kBlack},
        {"fltpine2.dds", 128, 128, Key::kBlack},     {"poof1.dds", 256, 256, Key::kBlack},
        {"snowmake.bmp", 256, 256, Key::kWhite},     {"snowmdam.bmp", 256, 256, Key::kBlack},
        {"credits.dds", 256, 64, Key::kBlack},       {"gunflsh.dds", 128, 128, Key::kBlack},
        {"gunflsh2.dds", 128, 128, Key::kBlack},     {"xxsign.bmp", 128, 128, Key::kWhite},
        {"snowdome.dds", 256, 256, Key::kBlack},     {"snowhit2.dds", 64, 128, Key::kBlack},
        {"bludpool.dds", 128, 128, Key::kBlack},     {"bloodhit.dds", 128, 128, Key::kBlack},
        {"iceshot.dds", 128, 128, Key::kBlack},      {"Boards/x72.bmp", 128, 256, Key::kNone},
        {"chartex3.bmp", 512, 512, Key::kNone},      {"uzi.bmp", 128, 64, Key::kNone},
        {"pistol.bmp", 128, 128, Key::kNone},        {"enemytex.bmp", 512, 256, Key::kNone},
        {"Banners/frs.bmp", 256, 128, Key::kBlack},  {"Banners/kvlogo.bmp", 256, 128, Key::kBlack},
        {"Banners/kvlogo2.bmp", 256, 128, Key::kBlack}, {"woodpost.bmp", 32, 128, Key::kNone},
        {"ScrTex/HUDuzi.bmp", 64, 32, Key::kBlack},  {"ScrTex/HUDpistl.bmp", 64, 32, Key::kBlack},
    };
    for (int n = 1; n <= 4; ++n) c.push_back({"LoadScr/ScreenA" + std::to_string(n) + ".jpg", 512, 512, Key::kNone});
    for (int n = 1; n <= 9; ++n) c.push_back({"Faces/face" + std::to_string(n) + ".jpg", 128, 128, Key::kNone});
    for (int n = 1; n <= 15; ++n) c.push_back({"ExploAni/ex" + std::to_string(n) + ".dds", 64, 64, Key::kBlack});
    for (int n = 1; n <= 3; ++n) c.push_back({"ScrTex/opt" + std::to_string(n) + ".dds", 512, 512, Key::kBlack});
    for (int n = 1; n <= 4; ++n) c.push_back({"ScrTex/wreset" + std::to_string(n) + ".jpg", 512, 512, Key::kNone});
    // Only name and width are listed, because all of these pictures are 16 rows high.
    const std::pair<const char*, int> menu[] = {
        {"picklvl", 256}, {"resume", 128}, {"restart", 128}, {"quit", 256}, {"exit", 128}, {"soundopt", 256},
        {"controlo", 256}, {"graphico", 256}, {"liloval", 16}, {"fxvol", 256}, {"musicvol", 256}, {"musicdir", 256},
        {"okback", 256}, {"larrow", 16}, {"rarrow", 16}, {"mousesen", 256}, {"mouseinv", 256}, {"enabled", 128},
        {"disabled", 128}, {"drawdist", 256}, {"bloodfx", 256}, {"snowfall", 256}, {"fps", 256}, {"enteredt", 256},
        {"0crail", 256}, {"0iguana", 256}, {"0indy", 256}, {"0jump", 256}, {"0left", 256}, {"0method", 256},
        {"0nuclear", 256}, {"0right", 256}, {"0shot", 256}, {"0speed", 256}, {"0tail", 256}, {"0song", 256},
        {"folder", 16}, {"folder2", 16}, {"hexagon", 16}, {"hexagon2", 16}, {"HUDtime", 64}, {"HUDtrick", 64},
        {"HUDkills", 64}, {"HUDpacks", 128}, {"HUDhelth", 64}, {"HUDslash", 16}};
    for (auto [name, w] : menu) c.push_back({std::string("ScrTex/") + name + ".dds", w, 16, Key::kBlack});
    c.push_back({"ScrTex/soundexp.dds", 512, 256, Key::kBlack});
    c.push_back({"ScrTex/uparrow.dds", 16, 64, Key::kBlack});
    c.push_back({"ScrTex/HUDtopb.dds", 512, 64, Key::kBlack});
    c.push_back({"ScrTex/HUDbottm.dds", 256, 64, Key::kBlack});
    c.push_back({"ScrTex/HUDhbar.dds", 256, 64, Key::kBlack});
    c.push_back({"ScrTex/HUDhbarb.dds", 256, 64, Key::kBlack});
    // The characters are std::string here so that + joins them to the path; two plain literals
    // cannot be added.
    for (const std::string& ch : std::vector<std::string>{"asterik", "bkslash", "fwslash", "period", "colon", "percent",
                                                          "+", "-", "!", ",", "'", ";", "[", "]", "`", "="})
        c.push_back({"ScrTex/Chars/" + ch + ".dds", 16, 16, Key::kBlack});
    // The std::string around the path matters: adding a char to a plain literal would move the
    // pointer instead of appending the character.
    for (char d = '0'; d <= '9'; ++d) c.push_back({std::string("ScrTex/Chars/") + d + ".dds", 16, 16, Key::kBlack});
    for (char l = 'a'; l <= 'z'; ++l) c.push_back({std::string("ScrTex/Chars/") + l + ".dds", 16, 16, Key::kBlack});
    // These pictures are all 32 rows high, so again only the widths differ.
    const std::pair<const char*, int> words[] = {
        {"crail", 256}, {"indy", 256}, {"iguana", 256}, {"tailgrab", 256}, {"method", 256}, {"nuclear", 256},
        {"360", 128}, {"720", 128}, {"1080", 128}, {"frntflip", 256}, {"backflip", 256}, {"to", 64},
        {"bcrail", 256}, {"bindy", 256}, {"biguana", 256}, {"btailgr", 256}, {"bmethod", 256}, {"bnuclear", 256},
        {"b360", 128}, {"b720", 128}, {"b1080", 128}, {"bfrntflp", 256}, {"bbackflp", 256}, {"bto", 64},
        {"dblekill", 256}, {"headshot", 256}, {"kill", 128}, {"bdblekil", 256}, {"bhedshot", 256}, {"bkill", 128}};
    for (auto [name, w] : words) c.push_back({std::string("ScrTex/") + name + ".dds", w, 32, Key::kBlack});
    c.push_back({"ScrTex/killtrik.dds", 512, 256, Key::kBlack});
    // Two sets of six faces give twelve names, from skies/frsdaydn.jpg to skies/frsnigbk.jpg.
    for (const char* set : {"day", "nig"})
        for (const char* face : {"dn", "lf", "up", "rt", "ft", "bk"})
            c.push_back({std::string("skies/frs") + set + face + ".jpg", 512, 512, Key::kNone});
    return c;
}

std::string FormatFor(const std::string& file) {
    // Takes the last four characters, dot included, so a name must have at least four; substr
    // would throw on a shorter one. Any ending other than .jpg or .bmp counts as dds32, so a new
    // kind of file in the list needs a case here.
    std::string ext = file.substr(file.size() - 4);
    return ext == ".jpg" ? "jpeg" : ext == ".bmp" ? "bmp24" : "dds32";
}

}  // namespace

TEST(Catalogue, EveryPictureIsThereInItsFormatAndSize) {
    for (const Entry& e : Catalogue()) {
        Picture p = ReadPicture(FreshFolder() / e.file);
        EXPECT_EQ(p.format, FormatFor(e.file)) << e.file;
        EXPECT_EQ(p.width, e.width) << e.file;
        EXPECT_EQ(p.height, e.height) << e.file;
    }
}

TEST(Catalogue, KeyedPicturesAreClearExactlyWhereTheKeyIs) {
    for (const Entry& e : Catalogue()) {
        if (e.key == Key::kNone) continue;
        Picture p = ReadPicture(FreshFolder() / e.file);
        // Stops the whole test, not just this entry, when a picture has no pixels to look at.
        ASSERT_FALSE(p.rgba.empty()) << e.file;
        // Black and white have three equal channels, so one value can stand for the whole key
        // colour.
        uint8_t k = e.key == Key::kBlack ? 0 : 255;
        // For a DDS, keyPixels and kept follow the alpha channel; for a BMP they follow the
        // colour. Only a DDS can raise wrong, since a BMP has no alpha to disagree with.
        size_t keyPixels = 0, kept = 0, wrong = 0;
        bool dds = p.format == "dds32";
        for (size_t i = 0; i < p.rgba.size(); i += 4) {
            bool isKey = p.rgba[i] == k && p.rgba[i + 1] == k && p.rgba[i + 2] == k;
            if (dds) {
                // With an alpha channel: clear pixels hold the key colour, and
                // visible ones never do (the loader would drop them).
                bool clear = p.rgba[i + 3] == 0;
                // Catches both kinds of disagreement. With a black key, (0, 0, 0, 255) is visible
                // but has the key colour, and (9, 9, 9, 0) is clear but does not; each counts as
                // one wrong pixel. An alpha of 1 already counts as visible.
                if (clear != isKey) ++wrong;
                clear ? ++keyPixels : ++kept;
            } else {
                isKey ? ++keyPixels : ++kept;
            }
        }
        EXPECT_EQ(wrong, 0u) << e.file;
        // A picture made of nothing but key pixels would pass the check above, so something
        // visible is asked for as well.
        EXPECT_GT(kept, 0u) << e.file << " shows nothing";
        // A DDS may be visible all over and still pass. A BMP listed with a key must contain that
        // colour somewhere, or nothing in it would be see-through.
        if (!dds) {
            EXPECT_GT(keyPixels, 0u) << e.file << " has no see-through pixels";
        }
    }
}

TEST(Catalogue, PicturesWithoutKeyAreNotFlat) {
    // A failed painting tends to come out as one colour.
    for (const Entry& e : Catalogue()) {
        // Leaves the BMPs without a key, such as uzi.bmp and chartex3.bmp. Keyed pictures and
        // those in other formats are not counted.
        if (e.key != Key::kNone || FormatFor(e.file) != "bmp24") continue;
        Picture p = ReadPicture(FreshFolder() / e.file);
        std::set<uint32_t> colours;
        // Packs the three channels into one number, so that each colour has its own: (1, 2, 3)
        // becomes 0x010203. Alpha is left out.
        for (size_t i = 0; i < p.rgba.size(); i += 4) colours.insert(p.rgba[i] << 16 | p.rgba[i + 1] << 8 | p.rgba[i + 2]);
        // More than 50 different colours are asked for, so a picture with a few flat areas fails
        // as well as one in a single colour.
        EXPECT_GT(colours.size(), 50u) << e.file;
    }
}
