/*
 * Writes a complete miniature data folder and supplies the model loader that goes with it.
 * Pictures follow the texture catalogue, while models and sounds come from the two lists here, so
 * a new model or sound must be added to its list by hand. The model files hold only placeholder
 * text, because TinyModel builds the same model for every path.
 */
#include "support/tiny_data.h"

#include <filesystem>

#include "support/data_folders.h"
#include "world/asset_catalogue.h"

namespace support {

namespace {

const char* const kModelFiles[] = {"FRSChar.mdl", "FRSEnemy.x", "rightleg.x", "leftleg.x", "rightarm.x",
                                   "leftarm.x",   "head.x",     "pistol.x",   "uzi.x",      "FRSflag.x",
                                   "pinetree.x",  "light1.x",   "light2.x",   "snowmake.x", "XZplane.x",
                                   "snowdome.x",  "finishpost.x"};

// Bare names: the writer adds the SFX folder and the .wav ending.
const char* const kSoundFiles[] = {"snowblow", "boarding", "iceboard", "bimpact", "jump",     "wind",
                                   "1pistol",  "1uzi",     "cockgun",  "explode", "mclank",   "lightout",
                                   "hithard",  "addpoint", "scratch1", "scratch2", "lowhealth"};

}  // namespace

void WriteTinyDataFolder(const std::string& dataFolder) {
    for (const TextureEntry& t : TextureCatalogue()) {
        std::string file = t.file;
        // Catalogue paths use backslashes, which would be part of the file name on this platform
        // instead of separating folders.
        for (char& c : file)
            if (c == '\\') c = '/';
        // The ending alone picks the format, so a picture named .jpg gets BMP bytes too. The
        // length test keeps the subtraction from wrapping on short names.
        bool dds = file.size() > 4 && file.substr(file.size() - 4) == ".dds";
        WriteFile(dataFolder + file, dds ? TinyDds() : TinyBmp());
    }
    for (const char* model : kModelFiles) WriteFile(dataFolder + model, "a model");
    for (const char* sound : kSoundFiles) WriteFile(dataFolder + "SFX/" + sound + ".wav", SilentWav(80));
    std::filesystem::create_directories(dataFolder + "Music");
    WriteFile(dataFolder + "Maps/menu.hmi", FlatHeightMap(4, 4, 2.0f));
    WriteFile(dataFolder + "Maps/slope.hmi", FlatHeightMap(8, 8, 1.0f));
    WriteFile(dataFolder + "Maps/slopeHUD.dds", TinyDds());
    WriteFile(dataFolder + "Levels/MainMenu/MainMenu.lvl", "menu,1.0,1,#FALSE#\r\n"
                                                           "30,50,40,1.5\r\n"
                                                           "< SNOWMACHINES >\r\n1\r\n20,40,20,90\r\n"
                                                           "< END >\r\n");
}

// Ignores the file's contents and leaves the error text alone: the path is only recorded in the
// result, so a damaged or absent file goes unnoticed here.
std::shared_ptr<eng::ModelData> TinyModel(const std::string& path, std::string*) {
    auto model = std::make_shared<eng::ModelData>();
    model->AddBone("root", -1, {0, 0, 0});
    // One triangle per group gives every texture slot some geometry.
    for (int group = 0; group < 4; ++group) {
        int g = model->AddGroup("slot" + std::to_string(group));
        eng::Vertex a, b, c;
        a.position = {0, 0, 0};
        b.position = {1, 0, 0};
        c.position = {0, 1, 0};
        model->AddTriangle(g, a, b, c);
    }
    model->SetPart(2, 1, 0);
    model->SetPart(3, 1, 1);
    for (int c = 0; c < 3; ++c) model->SetController(c, 0, {1, 0, 0});
    for (const char* name : {"StandingMainIdle", "StandingIdle", "MainGoing", "Sitting", "Wave"})
        model->AddAnimation(name, 40);
    model->Finalize();
    model->file = path;
    return model;
}

}  // namespace support
