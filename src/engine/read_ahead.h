// The loaders' side of reading ahead (context.h tells what it is for).
#pragma once

#include <memory>
#include <string>

#include "context.h"
#include "model.h"
#include "texture_registry.h"

namespace eng {

// Whether the picture at `path` (resolved) was read ahead with this key and
// way of reading; if so, waits for it and gives what DecodeKeyedPicture gave
// there: *decoded and the picture, or the reason. A file changed on disk
// since it was read is not taken.
bool TakePictureReadAhead(const std::string& path, int32_t colorKey, PictureRead what, TextureData* out,
                          std::string* error, bool* decoded);
// The same for a model file: nullptr if it was not read ahead (or has
// changed since), else the model the loader gave, or nullptr with *failed and the reason.
std::shared_ptr<ModelData> TakeModelReadAhead(const std::string& path, std::string* error, bool* failed);
// Models read by a loader that is no longer the one set are let go.
void ForgetModelsReadAhead();

}  // namespace eng
