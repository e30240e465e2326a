#include "world_renderer.h"

namespace eng::sdlgl {

bool WorldRenderer::Create(std::string*) { return true; }

void WorldRenderer::Destroy() {}

void WorldRenderer::Draw(const std::vector<Draw3D>& renders, const World&, TextureCache&) {
    trianglesLastFrame_ = 0;
    if (!renders.empty() && !notedUndrawn_) {
        notedUndrawn_ = true;
        Log("sdl-gl: this build of the display draws no 3D scene yet; frames show their 2D overlay only");
    }
}

}  // namespace eng::sdlgl
