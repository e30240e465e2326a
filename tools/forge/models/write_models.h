// The model catalogue: every model file the game loads, written into the data folder.
#pragma once

#include <string>
#include <vector>

#include "recipe.h"

namespace forge::models {

struct ModelFile {
    std::string file;  // as the game names it, in the data folder
    Recipe (*make)();
};
const std::vector<ModelFile>& ModelCatalogue();

// Writes every model; throws std::runtime_error naming the file on failure.
void WriteModelFiles(const std::string& dataFolder);

}  // namespace forge::models

// The generator's entry point: every model file into the data folder.
void WriteModels(const std::string& dataFolder);
