/*
 * Index checks that end the program on a bad number, and helpers for models and segment hits. The
 * checks take the name of the calling operation for their message. Models are shared between
 * objects until one of them needs to change its own.
 */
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
    // The count itself passes: with 3 materials, 0 to 3 are accepted and 4 is not.
    if (material < 0 || static_cast<size_t>(material) > TheWorld().materials.size())
        Fatal(std::string(operation) + ": there is no material " + std::to_string(material));
}

void NoGroupInSlot(const char* operation, const std::string& objectName, int slot, size_t groups) {
    Fatal(std::string(operation) + ": " + objectName + " has no group " + std::to_string(slot) + " (it has " +
          std::to_string(groups) + ")");
}

std::vector<GroupLook> LooksOf(const ModelData& model) {
    std::vector<GroupLook> looks;
    for (const MeshGroup& g : model.groups) looks.push_back({g.texture, g.material, g.color});
    return looks;
}

ModelData& OwnModel(std::shared_ptr<const ModelData>* model) {
    // A sole owner changes its model in place; a null pointer gets an empty model, so the
    // reference is always valid.
    if (!*model || model->use_count() > 1) *model = std::make_shared<ModelData>(*model ? **model : ModelData());
    return const_cast<ModelData&>(**model);
}

bool NearestHit(const std::vector<Vector>& corners, Vector start, Vector end, Vector* impact) {
    bool hit = false;
    // Crossings are fractions of the segment, so 2 lies beyond its end and the first hit replaces
    // it.
    float best = 2;
    NearestHitOf(
        corners.size() / 3, [&](size_t i, size_t k) { return corners[3 * i + k]; }, start, end, &best, &hit);
    if (hit && impact) *impact = start + (end - start) * best;
    return hit;
}

}  // namespace eng
