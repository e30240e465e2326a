#include "object_checks.h"

#include <algorithm>
#include <cmath>

#include "texture_store.h"

namespace eng {

void CheckTextureIndex(int texture, const char* operation) {
    if (texture < 0 || texture > TextureCount())
        Fatal(std::string(operation) + ": there is no texture " + std::to_string(texture));
}

void CheckMaterialIndex(int material, const char* operation) {
    if (material < 0 || static_cast<size_t>(material) > TheWorld().materials.size())
        Fatal(std::string(operation) + ": there is no material " + std::to_string(material));
}

std::vector<GroupLook*> LooksFor(std::vector<GroupLook>& looks, const ModelData& model, int slot,
                                 const char* operation, const std::string& objectName) {
    std::vector<GroupLook*> out;
    for (size_t i = 0; i < looks.size(); ++i) {
        int groupSlot = i < model.groups.size() && model.groups[i].slot >= 0 ? model.groups[i].slot
                                                                              : static_cast<int>(i);
        if (slot == kAllGroups || groupSlot == slot) out.push_back(&looks[i]);
    }
    if (out.empty() && slot != kAllGroups)
        Fatal(std::string(operation) + ": " + objectName + " has no group " + std::to_string(slot) + " (it has " +
              std::to_string(looks.size()) + ")");
    return out;
}

std::vector<GroupLook> LooksOf(const ModelData& model) {
    std::vector<GroupLook> looks;
    for (const MeshGroup& g : model.groups) looks.push_back({g.texture, g.material, g.color});
    return looks;
}

ModelData& OwnModel(std::shared_ptr<const ModelData>* model) {
    if (!*model || model->use_count() > 1) *model = std::make_shared<ModelData>(*model ? **model : ModelData());
    return const_cast<ModelData&>(**model);
}

bool NearestHit(const std::vector<Vector>& corners, Vector start, Vector end, Vector* impact) {
    bool hit = false;
    float best = 2;
    // A triangle wholly to one side of the segment's box cannot meet it;
    // the margin keeps rounding from turning away a touch at the edge.
    auto margin = [](float a, float b) { return 1e-4f * (1 + std::max(std::fabs(a), std::fabs(b))); };
    const float mx = margin(start.x, end.x), my = margin(start.y, end.y), mz = margin(start.z, end.z);
    const float lowX = std::min(start.x, end.x) - mx, highX = std::max(start.x, end.x) + mx;
    const float lowY = std::min(start.y, end.y) - my, highY = std::max(start.y, end.y) + my;
    const float lowZ = std::min(start.z, end.z) - mz, highZ = std::max(start.z, end.z) + mz;
    for (size_t i = 0; i + 2 < corners.size(); i += 3) {
        const Vector &a = corners[i], &b = corners[i + 1], &c = corners[i + 2];
        if ((a.x < lowX && b.x < lowX && c.x < lowX) || (a.x > highX && b.x > highX && c.x > highX) ||
            (a.y < lowY && b.y < lowY && c.y < lowY) || (a.y > highY && b.y > highY && c.y > highY) ||
            (a.z < lowZ && b.z < lowZ && c.z < lowZ) || (a.z > highZ && b.z > highZ && c.z > highZ))
            continue;
        float t;
        if (SegmentHitsTriangle(start, end, corners[i], corners[i + 1], corners[i + 2], &t) && t < best) {
            best = t;
            hit = true;
        }
    }
    if (hit && impact) *impact = start + (end - start) * best;
    return hit;
}

}  // namespace eng
