// Checks shared by the object operations: texture and material indices and
// group numbers, each ending the program with a message naming the call.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "world.h"

namespace eng {

void CheckTextureIndex(int texture, const char* operation);
void CheckMaterialIndex(int material, const char* operation);
// The looks a call changes: all of them for kAllGroups, else those of the
// groups in texture slot `slot`.
std::vector<GroupLook*> LooksFor(std::vector<GroupLook>& looks, const ModelData& model, int slot,
                                 const char* operation, const std::string& objectName);
std::vector<GroupLook> LooksOf(const ModelData& model);
// A model the object may change alone (copied first if duplicates share it).
ModelData& OwnModel(std::shared_ptr<const ModelData>* model);
// Nearest crossing of the segment with a triangle list (three corners each).
bool NearestHit(const std::vector<Vector>& corners, Vector start, Vector end, Vector* impact);

}  // namespace eng
