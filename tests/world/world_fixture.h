// The game started headless as the program starts it, over a throw-away data
// folder that can be given a tiny version of every file the game loads (2x2
// pictures, small models built in code, silent sounds, the menu level and its
// height map: support/tiny_data.h).
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/world.h"

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the data folder, sub-folders made as needed ("Levels/x.lvl").
    void WriteFile(const std::string& relative, const std::string& bytes);
    // A flat-topped height map of w x d samples, every sample `height`.
    void WriteHeightMap(const std::string& relative, int width, int depth, float height = 0);
    // A level's two map files: Maps/<name>.hmi and Maps/<name>HUD.dds.
    void WriteMap(const std::string& name, int width, int depth, float height = 0);
    // Every picture, model, sound, the menu level and its map.
    void WriteDataFolder();
    // WriteDataFolder, then LoadAssets.
    void LoadEverything();
    // Writes Levels/<name> and loads it with LoadLevel.
    void LoadLevelText(const std::string& name, const std::string& text);

    std::string dataFolder;  // ends in '/'
};

// A level file: the header, the start record, `body` and "< END >".
std::string LevelText(const std::string& body, const std::string& map = "slope", float light = 1.0f, int sky = 1,
                      const char* snowfall = "#FALSE#");

// The engine's record of a mesh or actor, for looking at what the game built.
const eng::MeshObject& MeshOf(const Mesh& mesh);
const eng::ActorObject& ActorOf(const ActorBase& actor);
// Every vertex of a mesh, in world units before its transform.
std::vector<Vector> Corners(const Mesh& mesh);

// The texts drawn on each frame presented from now on.
class FrameTexts {
public:
    FrameTexts();
    ~FrameTexts();
    const std::vector<std::vector<eng::Draw2D>>& Frames() const { return frames_; }
    std::vector<std::string> Messages() const;

private:
    std::vector<std::vector<eng::Draw2D>> frames_;
};
