// Reading level files and building a level's objects.
#include <cctype>
#include <set>
#include <string>

#include "engine/context.h"
#include "state/game_state.h"
#include "world/world.h"
#include "world/finish_gate.h"
#include "world/level_look.h"
#include "world/level_paths.h"
#include "world/level_reader.h"
#include "world/level_sections.h"
#include "world/menu_level.h"

namespace {

const char* const kMenuLevel = kMenuLevelFile;

LevelReader& OpenLevel(const std::string& levelFile) {
    std::string path = LevelFilePath(levelFile);
    return OpenLevelFile(path, ShownDataName(path));
}

void ReadHeader(LevelReader& file) {
    auto& g = G();
    g.levelMapName = file.ReadText("the map name");
    if (g.levelMapName.empty()) file.Fail("expected the map name, found nothing");
    g.lightLevel = file.ReadSingle("the light level");
    g.skyType = file.ReadInteger("the sky type");
    g.levelHasSnowfall = file.ReadBoolean("the snowfall flag");
}

void DestroyMesh(Mesh& mesh) {
    if (mesh.Exists()) mesh.Destroy();
}

// The previous level's objects go by the counts it left.
void RemoveLevelObjects() {
    auto& g = G();
    for (int k = 1; k <= g.treeCount; ++k) DestroyMesh(g.treeMesh(k));
    DestroyMesh(g.iceMesh);
    g.iceMesh = g.scene.CreateMesh("");
    DestroyMesh(g.fenceMesh);
    g.fenceMesh = g.scene.CreateMesh("");
    g.fenceMesh.SetTransparency({.blended = true});
    for (int k = 1; k <= g.floodlightCount; ++k) {
        DestroyMesh(g.floodlights(k).poleMesh);
        DestroyMesh(g.floodlights(k).lampMesh);
    }
    for (int k = 1; k <= g.snowMachineCount; ++k) DestroyMesh(g.snowMachines(k).mesh);
    for (int k = 1; k <= g.dangerSignCount; ++k) DestroyMesh(g.dangerSignMesh(k));
    for (int k = 1; k <= g.bannerCount; ++k)
        if (g.bannerActor(k).Exists()) g.bannerActor(k).Destroy();
    RemoveFinishGate();
}

void ZeroLevelCounts() {
    auto& g = G();
    g.enemyCount = g.treeCount = g.iceCount = g.fenceCount = 0;
    g.floodlightCount = g.snowMachineCount = g.dangerSignCount = g.bannerCount = 0;
    // A level without path nodes has none: the rider must never be put back
    // on points of the level played before.
    g.pathNodeCount = 0;
    // Nor do the enemy model sets show a record of the new level until they
    // are first placed on it: until then they take no part in play.
    for (int k = 1; k <= 2; ++k) {
        g.setEnemy(k) = 0;
        g.setCorpse(k) = false;
    }
    g.courseName = g.courseSeed = "";
    g.courseGrade = 0;
}

}  // namespace

bool IsMenuLevel(const std::string& levelFile) {
    std::string a = levelFile, b = kMenuLevel;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(a[i])));
        char y = static_cast<char>(std::tolower(static_cast<unsigned char>(b[i])));
        if (x != y) return false;
    }
    return true;
}

void ReadMenuLevelHeader() {
    auto& g = G();
    ReadHeader(OpenLevelFile(g.dataPath + "Levels\\" + kMenuLevel, ShownDataName(g.dataPath + "Levels\\" + kMenuLevel)));
}

void LoadLevel() {
    auto& g = G();
    g.riderModel.SetPartModel(1, g.currentWeapon);
    ReadHeader(OpenLevel(g.levelFile));
    RequireHeightMap(LevelMapsFolder(g.levelFile), g.levelMapName);

    if (!IsMenuLevel(g.levelFile)) {
        g.textureFactory.LoadTexture(LevelHudMapFile(g.levelFile, g.levelMapName), "scrmap",
                                     EngineGlobals::RGBA(0, 0, 0, 1));
    }
    float a = AmbientGreyFor(g.lightLevel);
    g.scene.SetAmbientLight(a, a, a);
    g.sunLight = SunLightFor(g.lightLevel);
    g.lightEngine.SetLight(1, g.sunLight);

    if (g.terrain.Exists()) g.terrain.Destroy();
    BuildTerrain(LevelMapsFolder(g.levelFile), g.levelMapName);
    ApplySkyAndFog();

    RemoveLevelObjects();
    ZeroLevelCounts();
    ParseLevelFile();

    g.TimeElapsed = 0;
    g.engine.RenderToScreen();
}

void ParseLevelFile() {
    auto& g = G();
    LevelReader& file = CurrentLevelFile();
    g.startX = file.ReadSingle("the start x");
    g.startY = file.ReadSingle("the start y");
    g.startZ = file.ReadSingle("the start z");
    g.startHeading = file.ReadSingle("the start heading");
    g.riderX = g.startX;
    g.riderY = g.startY;
    g.riderZ = g.startZ;
    g.ang = g.startHeading;
    g.turnchar = g.startHeading;
    g.slopeFrontX = g.slopeBackX = g.riderX;  // as a run's reset puts them
    g.slopeFrontZ = g.slopeBackZ = g.riderZ;
    g.Slope = 0;

    std::set<std::string> seen;
    bool skipping = false;
    for (;;) {
        std::string tag;
        if (!file.TryReadText(&tag)) file.Fail("ends before < END >");
        if (tag == "< END >") break;
        const LevelSection* section = FindLevelSection(tag);
        if (!section) {
            // Not a section: skipped one value at a time, told once per run of them.
            if (!skipping)
                eng::Warn(file.ShownName() + " line " + std::to_string(file.Line()) + ": skipped \"" + tag +
                          "\", which is not a section tag");
            skipping = true;
            continue;
        }
        skipping = false;
        // A second section of a kind would overwrite the first one's objects
        // while they still stand in the world.
        if (!seen.insert(tag).second) file.Fail(tag + " appears a second time");
        section->read(file, file.ReadCount(tag, section->mostRecords));
    }
    CloseLevelFile();
}
