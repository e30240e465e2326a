// The model catalogue: every model file the game loads, written into the data folder.
#pragma once

#include <string>
#include <vector>

#include "recipe.h"

namespace forge {

struct ModelFile {
    std::string file;  // as the game names it, in the data folder
    Recipe (*make)();
};
const std::vector<ModelFile>& ModelCatalogue();

// Writes every model; ends with a message on stderr and exit status 1 on failure.
void WriteModels(const std::string& dataFolder);

}  // namespace forge

// The generator's entry point.
void WriteModels(const std::string& dataFolder);
