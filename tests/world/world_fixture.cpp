#include "world_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/context.h"
#include "engine/model.h"
#include "engine/texture_store.h"
#include "frame/game_state.h"
#include "frame/procedures.h"
#include "frame/program_options.h"
#include "world/asset_catalogue.h"

namespace fs = std::filesystem;

namespace {

void Put32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& s, uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// Black, white, grey, red: enough to see a colour key at work.
const uint8_t kPixels[4][3] = {{0, 0, 0}, {255, 255, 255}, {128, 128, 128}, {255, 0, 0}};

std::string TinyBmp() {
    std::string s = "BM";
    const uint32_t rowBytes = 8;  // 2 pixels x 3 bytes, padded to 4
    Put32(s, 54 + rowBytes * 2);
    Put32(s, 0);
    Put32(s, 54);
    Put32(s, 40);
    Put32(s, 2);
    Put32(s, 2);
    Put16(s, 1);
    Put16(s, 24);
    for (int i = 0; i < 6; ++i) Put32(s, 0);
    for (int row = 1; row >= 0; --row) {  // bottom row first
        for (int x = 0; x < 2; ++x) {
            const uint8_t* p = kPixels[row * 2 + x];
            s += static_cast<char>(p[2]);
            s += static_cast<char>(p[1]);
            s += static_cast<char>(p[0]);
        }
        s += std::string(2, '\0');
    }
    return s;
}

std::string TinyDds() {
    std::string s = "DDS ";
    std::string header(124, '\0');
    auto at = [&header](size_t offset, uint32_t v) {
        for (int i = 0; i < 4; ++i) header[offset + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    at(0, 124);
    at(4, 0x100F);
    at(8, 2);   // height
    at(12, 2);  // width
    at(16, 8);  // pitch
    at(72, 32);
    at(76, 0x41);  // RGB with alpha
    at(84, 32);
    at(88, 0x00FF0000);
    at(92, 0x0000FF00);
    at(96, 0x000000FF);
    at(100, 0xFF000000);
    s += header;
    for (const auto& p : kPixels) {
        s += static_cast<char>(p[2]);
        s += static_cast<char>(p[1]);
        s += static_cast<char>(p[0]);
        s += static_cast<char>(255);
    }
    return s;
}

std::string SilentWav() {
    std::string s = "RIFF";
    const uint32_t samples = 80;
    Put32(s, 36 + samples * 2);
    s += "WAVEfmt ";
    Put32(s, 16);
    Put16(s, 1);
    Put16(s, 1);
    Put32(s, 8000);
    Put32(s, 16000);
    Put16(s, 2);
    Put16(s, 16);
    s += "data";
    Put32(s, samples * 2);
    s += std::string(samples * 2, '\0');
    return s;
}

// Every model the game loads: four groups (texture slots), the rider's
// weapon part, three bone controllers and the animations the game names.
std::shared_ptr<eng::ModelData> TinyModel(const std::string& path, std::string*) {
    auto model = std::make_shared<eng::ModelData>();
    model->AddBone("root", -1, {0, 0, 0});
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

const char* const kModelFiles[] = {"FRSChar.mdl", "FRSEnemy.x", "rightleg.x", "leftleg.x", "rightarm.x",
                                   "leftarm.x",   "head.x",     "pistol.x",   "uzi.x",      "FRSflag.x",
                                   "pinetree.x",  "light1.x",   "light2.x",   "snowmake.x", "XZplane.x",
                                   "snowdome.x"};

const char* const kSoundFiles[] = {"snowblow", "boarding", "iceboard", "bimpact", "jump",     "wind",
                                   "1pistol",  "1uzi",     "cockgun",  "explode", "mclank",   "lightout",
                                   "hithard",  "addpoint", "scratch1", "scratch2"};

}  // namespace

void WorldTest::SetUp() {
    eng::ResetForTests();
    ResetGameStateForTests();
    dataFolder = (fs::temp_directory_path() /
                  ("frostrike-world-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name()))
                     .string() +
                 "/";
    fs::remove_all(dataFolder);
    fs::create_directories(dataFolder + "Levels");

    eng::Config config;
    config.backend = eng::BackendKind::kHeadless;
    config.scripted = true;
    config.dataFolder = dataFolder;
    eng::Configure(config);
    ProgramOptions() = Options{};
    ProgramOptions().dataFolder = dataFolder;
    ProgramOptions().seed = 7;
    eng::SetModelLoader(TinyModel);

    G().dataPath = dataFolder;
    InitEngine();
    SetDefaults();
}

void WorldTest::TearDown() {
    eng::SetFrameHook(nullptr);
    eng::ResetForTests();
    eng::SetModelLoader(nullptr);
    fs::remove_all(dataFolder);
}

void WorldTest::WriteFile(const std::string& relative, const std::string& bytes) {
    fs::path p = fs::path(dataFolder) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

void WorldTest::WriteHeightMap(const std::string& relative, int width, int depth, float height) {
    std::string s = "HMI1";
    Put32(s, static_cast<uint32_t>(width));
    Put32(s, static_cast<uint32_t>(depth));
    Put32(s, 0);
    uint32_t bits;
    std::memcpy(&bits, &height, 4);
    for (int i = 0; i < width * depth; ++i) Put32(s, bits);
    WriteFile(relative, s);
}

void WorldTest::WriteMap(const std::string& name, int width, int depth, float height) {
    WriteHeightMap("Maps/" + name + ".hmi", width, depth, height);
    WriteFile("Maps/" + name + "HUD.dds", TinyDds());
}

void WorldTest::WriteDataFolder() {
    for (const TextureEntry& t : TextureCatalogue()) {
        std::string file = t.file;
        for (char& c : file)
            if (c == '\\') c = '/';
        bool dds = file.size() > 4 && file.substr(file.size() - 4) == ".dds";
        WriteFile(file, dds ? TinyDds() : TinyBmp());
    }
    for (const char* model : kModelFiles) WriteFile(model, "a model");
    for (const char* sound : kSoundFiles) WriteFile(std::string("SFX/") + sound + ".wav", SilentWav());
    fs::create_directories(dataFolder + "Music");
    WriteHeightMap("Maps/menu.hmi", 4, 4, 2.0f);
    WriteMap("slope", 8, 8, 1.0f);
    WriteFile("Levels/MainMenu/MainMenu.lvl", "menu,1.0,1,#FALSE#\r\n"
                                              "30,50,40,1.5\r\n"
                                              "< SNOWMACHINES >\r\n1\r\n20,40,20,90\r\n"
                                              "< END >\r\n");
}

void WorldTest::LoadEverything() {
    WriteDataFolder();
    LoadAssets();
}

void WorldTest::LoadLevelText(const std::string& name, const std::string& text) {
    WriteFile("Levels/" + name, text);
    G().levelFile = name;
    LoadLevel();
}

std::string LevelText(const std::string& body, const std::string& map, float light, int sky, const char* snowfall) {
    return map + "," + std::to_string(light) + "," + std::to_string(sky) + "," + snowfall + "\n" +
           "100,200,300,0.5\n" + body + "< END >\n";
}

const eng::MeshObject& MeshOf(const Mesh& mesh) { return eng::TheWorld().meshes.Get(mesh.handle(), "test"); }
const eng::ActorObject& ActorOf(const ActorBase& actor) { return eng::TheWorld().actors.Get(actor.handle(), "test"); }

std::vector<Vector> Corners(const Mesh& mesh) {
    std::vector<Vector> corners;
    for (const eng::MeshGroup& group : MeshOf(mesh).model->groups)
        for (const eng::Vertex& v : group.vertices) corners.push_back(v.position);
    return corners;
}

FrameTexts::FrameTexts() {
    eng::SetFrameHook([this] { frames_.push_back(eng::LastFrame().draws); });
}

FrameTexts::~FrameTexts() { eng::SetFrameHook(nullptr); }

std::vector<std::string> FrameTexts::Messages() const {
    std::vector<std::string> messages;
    for (const auto& draws : frames_)
        for (const eng::Draw2D& d : draws)
            if (d.kind == eng::Draw2D::Kind::kText) messages.push_back(d.text);
    return messages;
}
