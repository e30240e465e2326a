// Where a level's files are. `levelFile` names a file of the data folder's
// Levels folder ("bluebird.lvl", "MainMenu\MainMenu.lvl"), or is a whole
// path ("/home/.../frostrike/Levels/x.lvl"): a player's own level, whose
// height map and HUD map stand in the Maps folder beside its Levels folder.
#pragma once

#include <string>

bool IsLevelPath(const std::string& levelFile);
// The level file as a game path.
std::string LevelFilePath(const std::string& levelFile);
// The folder of the level's height map and HUD map, a game path ending in a separator.
std::string LevelMapsFolder(const std::string& levelFile);
// The HUD map picture as the texture loader is given it: relative to the
// data folder for its own levels, else a whole path.
std::string LevelHudMapFile(const std::string& levelFile, const std::string& mapName);
