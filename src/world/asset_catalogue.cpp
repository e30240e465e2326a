/*
 * Holds the one list of textures the game loads and makes the materials and fonts that are found
 * by name. Small builders each append a group of entries, BuildCatalogue runs them in a fixed
 * order, and TextureCatalogue keeps the result for the whole run. ReadAssetsAhead and
 * LoadCatalogueTextures both walk that list, taking each file and colour key from the same entry,
 * so the early read and the later load cannot drift apart. CreateFonts and CreateMaterials stand
 * apart from the list and need only the engine objects in the game state.
 */
#include "world/asset_catalogue.h"

#include "engine/context.h"
#include "state/game_state.h"
#include "world/asset_stages.h"

namespace {

using Key = TextureEntry::Key;
// Short forms that keep each table row on one line.
constexpr Key kNone = Key::kNone, kBlack = Key::kBlack, kWhite = Key::kWhite;

// The name on the left is what lookups use and the file is only where the picture comes from, so a
// file can be swapped without touching other code, while a changed name breaks whoever asks for
// it.
void AddWorldTextures(std::vector<TextureEntry>& list) {
    // The key must fit the picture's own background: the intact snow machine and the danger sign
    // are keyed on white, the destroyed snow machine on black. Pictures without a key stay whole.
    // Flag is 0 only for the crosshair and the credits in this group.
    list.insert(list.end(), {
        {"snowtex", "snowtex.jpg", 512, 512, kNone, -1},
        {"crosshair", "reticle2.dds", 16, 16, kBlack, 0},
        {"icealpha", "IceAlpha.dds", 512, 512, kBlack, -1},
        {"fenceloworange", "fencelow.dds", 256, 64, kBlack, -1},
        {"fencehighwood", "woodfenc.bmp", 256, 128, kBlack, -1},
        {"floodlighttex", "light2.jpg", 64, 128, kNone, -1},
        {"3Dpine", "PineTex.dds", 512, 256, kBlack, -1},
        {"baretree1", "btree1.dds", 256, 256, kBlack, -1},
        {"baretree2", "btree2.dds", 512, 512, kBlack, -1},
        {"flatpine1", "fltpine1.dds", 256, 256, kBlack, -1},
        {"flatpine2", "fltpine2.dds", 128, 128, kBlack, -1},
        {"pooftex1", "poof1.dds", 256, 256, kBlack, -1},
        {"snowmachinetex", "snowmake.bmp", 256, 256, kWhite, -1},
        {"snowmachinedestroyed", "snowmdam.bmp", 256, 256, kBlack, -1},
        {"credits", "credits.dds", 256, 64, kBlack, 0},
        {"gunflash", "gunflsh.dds", 128, 128, kBlack, -1},
        {"gunflash2", "gunflsh2.dds", 128, 128, kBlack, -1},
        {"dangersign", "xxsign.bmp", 128, 128, kWhite, -1},
        {"snowdome", "snowdome.dds", 256, 256, kBlack, -1},
        {"snowbullet", "snowhit2.dds", 64, 128, kBlack, -1},
        {"bloodpool", "bludpool.dds", 128, 128, kBlack, -1},
        {"bloodsplat", "bloodhit.dds", 128, 128, kBlack, -1},
        {"icebullethole", "iceshot.dds", 128, 128, kBlack, -1},
        {"board2", "Boards\\x72.bmp", 128, 256, kNone, -1},
        {"chartex", "chartex3.bmp", 512, 512, kNone, -1},
        {"uzi", "uzi.bmp", 128, 64, kNone, -1},
        {"pistol", "pistol.bmp", 128, 128, kNone, -1},
        {"enemytex", "enemytex.bmp", 512, 256, kNone, -1},
        {"banner1", "Banners\\frs.bmp", 256, 128, kBlack, -1},
        {"banner2", "Banners\\kvlogo.bmp", 256, 128, kBlack, -1},
        {"banner3", "Banners\\kvlogo2.bmp", 256, 128, kBlack, -1},
        {"woodpost", "woodpost.bmp", 32, 128, kNone, -1},
    });
}

// Numbered sets: name & n from file prefix & n & extension.
void AddNumbered(std::vector<TextureEntry>& list, const std::string& name, const std::string& prefix,
                 const std::string& extension, int first, int last, int size, Key key, int flag) {
    // Both ends are included and the number is not padded: "explosion", 1 to 15, gives explosion1
    // from ExploAni\ex1.dds up to explosion15 from ExploAni\ex15.dds. Size serves as width and
    // height, so only square pictures fit here.
    for (int n = first; n <= last; ++n)
        list.push_back({name + std::to_string(n), prefix + std::to_string(n) + extension, size, size, key, flag});
}

// These pictures share folder, extension, black key and flag 0, so a row holds only what differs.
// A picture with another extension or flag belongs in AddAnnouncements, whose rows carry both.
void AddMenuPictures(std::vector<TextureEntry>& list) {
    struct Picture {
        const char* name;
        const char* file;
        int width, height;
    };
    // File is a bare stem here: "picklvl" becomes ScrTex\picklvl.dds in the loop below.
    const Picture pictures[] = {
        {"HUDselectlevel", "picklvl", 256, 16},     {"HUDresume", "resume", 128, 16},
        {"HUDrestart", "restart", 128, 16},         {"HUDquit", "quit", 256, 16},
        {"HUDexit", "exit", 128, 16},               {"HUDsoundoptions", "soundopt", 256, 16},
        {"HUDcontroloptions", "controlo", 256, 16}, {"HUDgraphicsoptions", "graphico", 256, 16},
        {"HUDliloval", "liloval", 16, 16},          {"HUDeffectsvolume", "fxvol", 256, 16},
        {"HUDmusicvolume", "musicvol", 256, 16},    {"HUDmusicdirectory", "musicdir", 256, 16},
        {"HUDacceptcancel", "okback", 256, 16},     {"HUDexplorer", "soundexp", 512, 256},
        {"HUDleftarrow", "larrow", 16, 16},         {"HUDrightarrow", "rarrow", 16, 16},
        {"HUDmousesensitivity", "mousesen", 256, 16}, {"HUDmouseinvert", "mouseinv", 256, 16},
        {"HUDenabled", "enabled", 128, 16},         {"HUDdisabled", "disabled", 128, 16},
        {"HUDdrawdistance", "drawdist", 256, 16},   {"HUDbloodeffects", "bloodfx", 256, 16},
        {"HUDfallingsnow", "snowfall", 256, 16},    {"HUDframerate", "fps", 256, 16},
        {"HUDentertoedit", "enteredt", 256, 16},
        {"HUDmenucrail", "0crail", 256, 16},        {"HUDmenuiguana", "0iguana", 256, 16},
        {"HUDmenuindy", "0indy", 256, 16},          {"HUDmenujump", "0jump", 256, 16},
        {"HUDmenuleft", "0left", 256, 16},          {"HUDmenumethod", "0method", 256, 16},
        {"HUDmenunuclear", "0nuclear", 256, 16},    {"HUDmenuright", "0right", 256, 16},
        {"HUDmenuscreenshot", "0shot", 256, 16},    {"HUDmenuspeed", "0speed", 256, 16},
        {"HUDmenutail", "0tail", 256, 16},          {"HUDmenusong", "0song", 256, 16},
        {"HUDfolder", "folder", 16, 16},            {"HUDfolder2", "folder2", 16, 16},
        {"HUDhexagon", "hexagon", 16, 16},          {"HUDhexagon2", "hexagon2", 16, 16},
        {"HUDuparrow", "uparrow", 16, 64},          {"HUDtopback", "HUDtopb", 512, 64},
        {"HUDbottomback", "HUDbottm", 256, 64},     {"HUDtime", "HUDtime", 64, 16},
        {"HUDtricks", "HUDtrick", 64, 16},          {"HUDkills", "HUDkills", 64, 16},
        {"HUDpackages", "HUDpacks", 128, 16},       {"HUDhealth", "HUDhelth", 64, 16},
        {"HUDhealthbar", "HUDhbar", 256, 64},       {"HUDhealthbarback", "HUDhbarb", 256, 64},
        {"HUDslash", "HUDslash", 16, 16},
    };
    for (const Picture& p : pictures)
        list.push_back({p.name, std::string("ScrTex\\") + p.file + ".dds", p.width, p.height, kBlack, 0});
}

// Makes a picture font: each character's texture is named "HUD" followed by the character itself,
// so text can be turned into texture names one character at a time. "7" is HUD7 and "a" is HUDa.
// Letters are added in lower case only.
void AddHudCharacters(std::vector<TextureEntry>& list) {
    auto character = [&list](const std::string& c, const std::string& file) {
        list.push_back({"HUD" + c, "ScrTex\\Chars\\" + file + ".dds", 16, 16, kBlack, 0});
    };
    for (int n = 0; n <= 9; ++n) character(std::to_string(n), std::to_string(n));
    // Windows does not allow *, \, / and : in file names, so those signs need a word for their
    // file, and the full stop and percent sign have one too. The others use the sign itself as the
    // file name.
    const std::pair<const char*, const char*> signs[] = {
        {"*", "asterik"}, {"\\", "bkslash"}, {"/", "fwslash"}, {".", "period"}, {":", "colon"},
        {"%", "percent"}, {"+", "+"},        {"-", "-"},       {"!", "!"},      {",", ","},
        {"'", "'"},       {";", ";"},        {"[", "["},       {"]", "]"},      {"`", "`"},
        {"=", "="},
    };
    for (const auto& [c, file] : signs) character(c, file);
    // The one-character string has to be built explicitly, because adding a char to a literal
    // would move a pointer instead of joining text.
    for (char c = 'a'; c <= 'z'; ++c) character(std::string(1, c), std::string(1, c));
}

// Each trick and kill picture has a partner named "blur" plus its own name, in the same size, so
// one name leads to both. Combo and the two gun pictures have no partner. A new announcement needs
// both rows to follow the pattern.
void AddAnnouncements(std::vector<TextureEntry>& list) {
    struct Picture {
        const char* name;
        const char* file;
        int width, height;
        // Given per row because Nuclear and blurNuclear carry -1 where the rest carry 0.
        int flag;
    };
    // File includes its extension here, since the gun pictures are .bmp and the others .dds.
    // HUDgun0 is the pistol and HUDgun1 the uzi, the same way round as an enemy's weapon number in
    // DrawEnemySets.
    const Picture pictures[] = {
        {"HUDgun1", "HUDuzi.bmp", 64, 32, 0},         {"HUDgun0", "HUDpistl.bmp", 64, 32, 0},
        {"Crail", "crail.dds", 256, 32, 0},           {"IndyNose", "indy.dds", 256, 32, 0},
        {"Iguana", "iguana.dds", 256, 32, 0},         {"Tailgrab", "tailgrab.dds", 256, 32, 0},
        {"Method", "method.dds", 256, 32, 0},         {"Nuclear", "nuclear.dds", 256, 32, -1},
        {"360", "360.dds", 128, 32, 0},               {"720", "720.dds", 128, 32, 0},
        {"1080", "1080.dds", 128, 32, 0},             {"Frontflip", "frntflip.dds", 256, 32, 0},
        {"Backflip", "backflip.dds", 256, 32, 0},     {"To", "to.dds", 64, 32, 0},
        {"blurCrail", "bcrail.dds", 256, 32, 0},      {"blurIndyNose", "bindy.dds", 256, 32, 0},
        {"blurIguana", "biguana.dds", 256, 32, 0},    {"blurTailgrab", "btailgr.dds", 256, 32, 0},
        {"blurMethod", "bmethod.dds", 256, 32, 0},    {"blurNuclear", "bnuclear.dds", 256, 32, -1},
        {"blur360", "b360.dds", 128, 32, 0},          {"blur720", "b720.dds", 128, 32, 0},
        {"blur1080", "b1080.dds", 128, 32, 0},        {"blurFrontflip", "bfrntflp.dds", 256, 32, 0},
        {"blurBackflip", "bbackflp.dds", 256, 32, 0}, {"blurTo", "bto.dds", 64, 32, 0},
        {"DoubleKill", "dblekill.dds", 256, 32, 0},   {"Headshot", "headshot.dds", 256, 32, 0},
        {"SingleKill", "kill.dds", 128, 32, 0},       {"blurDoubleKill", "bdblekil.dds", 256, 32, 0},
        {"blurHeadshot", "bhedshot.dds", 256, 32, 0}, {"blurSingleKill", "bkill.dds", 128, 32, 0},
        {"Combo", "killtrik.dds", 512, 256, 0},
    };
    for (const Picture& p : pictures)
        list.push_back({p.name, std::string("ScrTex\\") + p.file, p.width, p.height, kBlack, p.flag});
}

// Adds two full sets of six sides. The first has plain names such as "Up", the second the same
// names with a 2, so "Up" comes from skies\frsdayup.jpg and "Up2" from skies\frsnigup.jpg. Code
// can switch skies by adding the suffix.
void AddSkyBoxes(std::vector<TextureEntry>& list) {
    const std::pair<const char*, const char*> sides[] = {{"Down", "dn"}, {"Left", "lf"},  {"Up", "up"},
                                                         {"Right", "rt"}, {"Front", "ft"}, {"Back", "bk"}};
    for (const auto& [name, file] : sides)
        list.push_back({name, std::string("skies\\frsday") + file + ".jpg", 512, 512, kNone, -1});
    for (const auto& [name, file] : sides)
        list.push_back({std::string(name) + "2", std::string("skies\\frsnig") + file + ".jpg", 512, 512, kNone, -1});
}

// What the game adds to the pictures above, loaded after all of them: the
// signs its hint lines and notices write with in the menu font, "wiped
// out" over a dead rider, and the health bar's frame glowing red.
void AddGameOwnPictures(std::vector<TextureEntry>& list) {
    // The arrows and the middle dot lie outside ASCII, so their names hold several bytes after
    // "HUD", three for an arrow in UTF-8. A lookup has to take such a character whole, not byte by
    // byte.
    const std::pair<const char*, const char*> signs[] = {
        {"\u2191", "up"},     {"\u2193", "down"}, {"\u2190", "left"},  {"\u2192", "right"},
        {"\u00b7", "middot"}, {"?", "question"}, {"(", "lparen"}, {")", "rparen"},
    };
    for (const auto& [c, file] : signs)
        list.push_back({std::string("HUD") + c, std::string("ScrTex\\Chars\\") + file + ".dds", 16, 16, kBlack, 0});
    list.push_back({"WipedOut", "ScrTex\\wipedout.dds", 256, 32, kBlack, 0});
    // Same size as HUDhealthbar and HUDhealthbarback, so it can be laid over them without scaling.
    list.push_back({"HUDhealthalarm", "ScrTex\\HUDhalrm.dds", 256, 64, kBlack, 0});
}

// The finish gate's banner, repeated across the course, and its posts' stripes.
void AddFinishGatePictures(std::vector<TextureEntry>& list) {
    list.push_back({"finishbanner", "Banners\\finish.bmp", 256, 64, kNone, -1});
    list.push_back({"finishpost", "Banners\\finishpost.bmp", 32, 128, kNone, -1});
}

// The order of these calls is the order of loading. Names have to stay unique across all groups,
// since nothing here checks for a name added twice.
std::vector<TextureEntry> BuildCatalogue() {
    std::vector<TextureEntry> list;
    AddWorldTextures(list);
    AddNumbered(list, "LoadingA", "LoadScr\\ScreenA", ".jpg", 1, 4, 512, kNone, -1);
    AddNumbered(list, "face", "Faces\\face", ".jpg", 1, 9, 128, kNone, -1);
    AddNumbered(list, "explosion", "ExploAni\\ex", ".dds", 1, 15, 64, kBlack, -1);
    AddNumbered(list, "opt", "ScrTex\\opt", ".dds", 1, 3, 512, kBlack, 0);
    AddMenuPictures(list);
    AddHudCharacters(list);
    AddAnnouncements(list);
    AddNumbered(list, "reset", "ScrTex\\wreset", ".jpg", 1, 4, 512, kNone, 0);
    AddSkyBoxes(list);
    AddGameOwnPictures(list);
    AddFinishGatePictures(list);
    return list;
}

// Turns the catalogue's key into the engine's 32-bit colour. White is -1 because that sets all 32
// bits, full in every channel and in alpha. No key leaves the switch and gives 0.
int32_t ColourKey(Key key) {
    switch (key) {
        case Key::kBlack: return EngineGlobals::RGBA(0, 0, 0, 1);
        case Key::kWhite: return -1;
        case Key::kNone: break;
    }
    return 0;
}

}  // namespace

// The list is built on the first call, and C++ makes that happen once even if two threads arrive
// together. Later calls return the same unchanging list, so references to its entries stay good
// while the program runs.
const std::vector<TextureEntry>& TextureCatalogue() {
    static const std::vector<TextureEntry> catalogue = BuildCatalogue();
    return catalogue;
}

// Needs no window or texture factory, only the catalogue and StartModelFiles. A texture or model
// added to either list is therefore read ahead with no change here.
void ReadAssetsAhead() {
    std::vector<eng::PictureAhead> pictures;
    for (const TextureEntry& t : TextureCatalogue()) pictures.push_back({t.file, ColourKey(t.key)});
    eng::ReadAhead(pictures, StartModelFiles());
}

// LoadTexture takes the file first and the name second. Both are strings, so swapping them would
// still compile. No handle is kept: users find the texture by its name.
void LoadCatalogueTextures() {
    auto& g = G();
    for (const TextureEntry& t : TextureCatalogue())
        g.textureFactory.LoadTexture(t.file, t.name, ColourKey(t.key));
}

// Fonts are asked for by these names. The exact font goes through the shared constant so that its
// users cannot misspell it. Fields not named here keep their defaults.
void CreateFonts() {
    auto& g = G();
    g.text2D.CreateFont({.name = "basic", .face = "Courier New", .size = 10});
    g.text2D.CreateFont({.name = "loading", .face = "OCR A Extended", .size = 20});
    g.text2D.CreateFont({.name = kExactTextFont, .face = "DejaVu Sans Mono", .size = 10, .bold = true});
}

// Each row becomes one material, whose returned number serves only to set its colours; afterwards
// it is found by name. Emissive colour is added whatever the light, so "master" surfaces keep a
// faint bluish tone (0.15, 0.15, 0.2) even in the dark.
void CreateMaterials() {
    auto& g = G();
    struct Look {
        const char* name;
        Color4 ambient, diffuse, emissive;
    };
    const Look looks[] = {
        {"master", {0.15f, 0.15f, 0.15f, 1}, {0.5f, 0.5f, 0.5f, 1}, {0.15f, 0.15f, 0.2f, 1}},
        // The floodlight lamps look lit whatever the light.
        {"fullbright", {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}},
        // The enemies' hit zones are collision targets, never seen.
        {"invisible", {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const Look& l : looks) {
        int m = g.materialFactory.CreateMaterial(l.name);
        g.materialFactory.SetAmbient(m, l.ambient.r, l.ambient.g, l.ambient.b, l.ambient.a);
        g.materialFactory.SetDiffuse(m, l.diffuse.r, l.diffuse.g, l.diffuse.b, l.diffuse.a);
        g.materialFactory.SetEmissive(m, l.emissive.r, l.emissive.g, l.emissive.b, l.emissive.a);
    }
}
