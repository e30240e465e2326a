/*
 * Sorts each vertex into the boxes of the bones that weight it, or into unskinned when none does.
 */
#include "bounds.h"

#include "model.h"

namespace eng {

ModelBounds MeasureModelBounds(const ModelData& model) {
    ModelBounds b;
    b.perBone.assign(model.bones.size(), Box{});
    for (const MeshGroup& g : model.groups)
        for (const Vertex& v : g.vertices) {
            b.all.Add(v.position);
            bool moved = false;
            for (size_t i = 0; i < 4; ++i) {
                // A vertex weighted to bones 2 and 5 grows both boxes.
                if (v.weights[i] <= 0 || v.bones[i] >= b.perBone.size()) continue;
                b.perBone[v.bones[i]].Add(v.position);
                moved = true;
            }
            if (!moved) b.unskinned.Add(v.position);
        }
    return b;
}

}  // namespace eng
