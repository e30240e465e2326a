// The private data folder over the generated one and the headless start of
// the game over it live in tests/support; these are their old names.
#pragma once

#include "support/data_folders.h"
#include "support/game_boot.h"

using support::GeneratedDataFolder;
using support::ScratchData;
using support::StartGameOver;
using support::StartRunOver;
