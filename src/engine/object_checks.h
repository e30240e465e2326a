// Checks shared by the object operations: texture and material indices and
// group numbers, each ending the program with a message naming the call.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "world.h"

namespace eng {

void CheckTextureIndex(int texture, const char* operation);
void CheckMaterialIndex(int material, const char* operation);
[[noreturn]] void NoGroupInSlot(const char* operation, const std::string& objectName, int slot, size_t groups);
// Calls apply(look) for the looks a call changes: all of them for
// kAllGroups, else those of the groups in texture slot `slot`. A slot with
// no group ends the program naming the call and the object (described only
// then, so a call that finds its groups builds no text).
template <typename Describe, typename Apply>
void ForEachLook(std::vector<GroupLook>& looks, const ModelData& model, int slot, const char* operation,
                 Describe describe, Apply apply) {
    bool found = false;
    for (size_t i = 0; i < looks.size(); ++i) {
        int groupSlot = i < model.groups.size() && model.groups[i].slot >= 0 ? model.groups[i].slot
                                                                              : static_cast<int>(i);
        if (slot == kAllGroups || groupSlot == slot) {
            apply(looks[i]);
            found = true;
        }
    }
    if (!found && slot != kAllGroups) NoGroupInSlot(operation, describe(), slot, looks.size());
}
std::vector<GroupLook> LooksOf(const ModelData& model);
// A model the object may change alone (copied first if duplicates share it).
ModelData& OwnModel(std::shared_ptr<const ModelData>* model);
// Nearest crossing of the segment with a triangle list (three corners each).
bool NearestHit(const std::vector<Vector>& corners, Vector start, Vector end, Vector* impact);

// The same over `triangles` triangles whose corners `corner(triangle, k)`
// gives (k = 0, 1, 2), so a caller need not gather them first. `best` and
// `hit` carry the nearest crossing over several calls.
template <typename Corner>
void NearestHitOf(size_t triangles, Corner corner, Vector start, Vector end, float* best, bool* hit) {
    // A triangle wholly to one side of the segment's box cannot meet it;
    // the margin keeps rounding from turning away a touch at the edge.
    auto margin = [](float a, float b) { return 1e-4f * (1 + std::max(std::fabs(a), std::fabs(b))); };
    const float mx = margin(start.x, end.x), my = margin(start.y, end.y), mz = margin(start.z, end.z);
    const float lowX = std::min(start.x, end.x) - mx, highX = std::max(start.x, end.x) + mx;
    const float lowY = std::min(start.y, end.y) - my, highY = std::max(start.y, end.y) + my;
    const float lowZ = std::min(start.z, end.z) - mz, highZ = std::max(start.z, end.z) + mz;
    for (size_t i = 0; i < triangles; ++i) {
        const Vector a = corner(i, 0), b = corner(i, 1), c = corner(i, 2);
        if ((a.x < lowX && b.x < lowX && c.x < lowX) || (a.x > highX && b.x > highX && c.x > highX) ||
            (a.y < lowY && b.y < lowY && c.y < lowY) || (a.y > highY && b.y > highY && c.y > highY) ||
            (a.z < lowZ && b.z < lowZ && c.z < lowZ) || (a.z > highZ && b.z > highZ && c.z > highZ))
            continue;
        float t;
        if (SegmentHitsTriangle(start, end, a, b, c, &t) && t < *best) {
            *best = t;
            *hit = true;
        }
    }
}

}  // namespace eng
