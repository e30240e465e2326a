// The 3D pass of a frame: the sky, terrain, meshes and actors the frame
// record lists, in its order, from the CPU-side world. It runs after the
// picture is cleared and before the 2D overlay.
//
// For now the display shows the 2D overlay only (loading screens and menus):
// the renders are counted and logged once, and drawing them is the next job of
// this class. Its GPU resources (meshes, terrain chunks, shaders) will live
// here so the backend stays a thin frame sequencer.
#pragma once

#include <cstdint>
#include <vector>

#include "context.h"

namespace eng {
class World;
}

namespace eng::sdlgl {

class TextureCache;

class WorldRenderer {
public:
    bool Create(std::string* error);
    void Destroy();
    void Draw(const std::vector<Draw3D>& renders, const World& world, TextureCache& textures);
    int64_t trianglesLastFrame() const { return trianglesLastFrame_; }

private:
    int64_t trianglesLastFrame_ = 0;
    bool notedUndrawn_ = false;
};

}  // namespace eng::sdlgl
