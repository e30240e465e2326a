/*
 * Runs each test inside a headless game over its own data folder. SetUp makes the folder and
 * starts the game, the test then writes files and loads them through the game's own LoadAssets and
 * LoadLevel, and TearDown ends it all. The free functions look up the engine's objects behind the
 * game's handles, and FrameTexts gathers what is drawn through the engine's frame hook.
 */
#include "world_fixture.h"

#include <filesystem>

#include "engine/context.h"
#include "engine/model.h"
#include "state/game_state.h"
#include "world/world.h"
#include "support/data_folders.h"
#include "support/game_boot.h"
#include "support/headless_game.h"
#include "support/tiny_data.h"
#include "frame/frame.h"

namespace fs = std::filesystem;

void WorldTest::SetUp() {
    dataFolder = support::FolderForThisTest("world");
    fs::create_directories(dataFolder + "Levels");
    eng::SetModelLoader(support::TinyModel);
    support::OpenGameOver(dataFolder, 7);
}

void WorldTest::TearDown() {
    support::EndGameTest(dataFolder);
    // The loader belongs to the engine and not to the fixture, so it must be taken out again after
    // the game has ended.
    eng::SetModelLoader(nullptr);
}

void WorldTest::WriteFile(const std::string& relative, const std::string& bytes) {
    support::WriteFile(dataFolder + relative, bytes);
}

void WorldTest::WriteHeightMap(const std::string& relative, int width, int depth, float height) {
    WriteFile(relative, support::FlatHeightMap(width, depth, height));
}

void WorldTest::WriteMap(const std::string& name, int width, int depth, float height) {
    WriteHeightMap("Maps/" + name + ".hmi", width, depth, height);
    WriteFile("Maps/" + name + "HUD.dds", support::TinyDds());
}

void WorldTest::WriteDataFolder() { support::WriteTinyDataFolder(dataFolder); }

void WorldTest::LoadEverything() {
    WriteDataFolder();
    LoadAssets();
}

void WorldTest::LoadLevelText(const std::string& name, const std::string& text) {
    WriteFile("Levels/" + name, text);
    // LoadLevel takes no argument and finds its file through this name, so it must be set before
    // the call.
    G().levelFile = name;
    LoadLevel();
}

std::string LevelText(const std::string& body, const std::string& map, float light, int sky, const char* snowfall) {
    // With the default arguments the first line is "slope,1.000000,1,#FALSE#". A body that is not
    // empty must end in a line end, or "< END >" would run on from its last record.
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
    // The hook holds a pointer to this object, so the object must stay where it is until the
    // destructor clears the hook.
    eng::SetFrameHook([this] { frames_.push_back(eng::LastFrame().draws); });
}

FrameTexts::~FrameTexts() { eng::SetFrameHook(nullptr); }

std::vector<std::string> FrameTexts::Messages() const {
    std::vector<std::string> messages;
    // Texts come in the order of frames and then of drawing, so one that stays on screen appears
    // once for each frame.
    for (const auto& draws : frames_)
        for (const eng::Draw2D& d : draws)
            if (d.kind == eng::Draw2D::Kind::kText) messages.push_back(d.text);
    return messages;
}
