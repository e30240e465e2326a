/*
 * Builds a level's paths from one test, whether its name starts with a slash.
 */
#include "world/level_paths.h"

#include <filesystem>

#include "state/game_state.h"

bool IsLevelPath(const std::string& levelFile) { return !levelFile.empty() && levelFile[0] == '/'; }

std::string LevelFilePath(const std::string& levelFile) {
    return IsLevelPath(levelFile) ? levelFile : G().dataPath + "Levels\\" + levelFile;
}

std::string LevelMapsFolder(const std::string& levelFile) {
    if (!IsLevelPath(levelFile)) return G().dataPath + "Maps\\";
    // Up two steps and down one: "/games/Levels/x.lvl" gives "/games/Levels" here, then "/games"
    // and "/games/Maps/" below.
    std::filesystem::path levels = std::filesystem::path(levelFile).parent_path();
    return (levels.parent_path() / "Maps").string() + "/";
}

std::string LevelHudMapFile(const std::string& levelFile, const std::string& mapName) {
    if (!IsLevelPath(levelFile)) return "Maps\\" + mapName + "HUD.dds";
    return LevelMapsFolder(levelFile) + mapName + "HUD.dds";
}
