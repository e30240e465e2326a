// A data folder holding a tiny version of every file the game loads: 2x2
// pictures, silent sounds, stand-in model files (read by TinyModel), the
// menu level and its height map, and the map "slope".
#pragma once

#include <memory>
#include <string>

#include "engine/model.h"

namespace support {

// Every picture of the catalogue, every model and sound file, an empty Music
// folder, Maps/menu.hmi, the map "slope" (8 x 8) and the menu level.
void WriteTinyDataFolder(const std::string& dataFolder);

// A model loader for the stand-in model files: four groups (texture slots),
// the rider's weapon part, three bone controllers and the animations the
// game names (40 frames each).
std::shared_ptr<eng::ModelData> TinyModel(const std::string& path, std::string* error);

}  // namespace support
