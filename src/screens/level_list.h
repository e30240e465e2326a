// The rows of the level list after "** back to main menu": the data
// folder's levels (levelFiles) as the list has always shown them, then the
// player's own levels from the user folder's Levels folder when that is
// another folder (an installed game). A player's level is checked before it
// is offered; one the game could not load is shown with a mark, and choosing
// it says what is wrong instead of ending the program.
#pragma once

#include <string>

#include "world/world.h"

int LevelListCount();
// The row's text: the file name without its ".lvl"; a player's level that
// does not load starts with "[!] ".
std::string LevelListRowText(int row);
bool LevelListIsPlayers(int row);
// What choosing the row puts in levelFile: a data level's file name, or a
// player's level's whole path. "" outside the list.
std::string LevelListFile(int row);
// The row's level read over (a player's with its maps), kept until its file changes.
const LevelOverview& LevelListOverview(int row);
// Whether choosing the row may load its level: a player's level is read
// over again, in case it changed since it was listed.
bool LevelListLoads(int row);
// Reads the player's Levels folder again.
void RefreshPlayersLevels();
// Where the player's levels go: a game path ending in '/'.
std::string PlayersLevelsFolder();
