// Models (".x", ".mdl"): glTF 2.0 files, binary or text, recognised by their
// content, read into the engine's ModelData with the game's conventions
// (texture slots, bone numbers, named animations, bone controllers and part
// models; see docs/formats.md).
#pragma once

#include <memory>
#include <string>

#include "model.h"

namespace eng {

// nullptr with the reason when the file is not a model we can use.
std::shared_ptr<ModelData> ReadGltfModel(const std::string& path, std::string* error);

}  // namespace eng
