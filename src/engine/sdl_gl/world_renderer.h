// The 3D pass of a frame: the sky, terrain, meshes and actors the frame
// record lists, drawn in its order (the game fixes the order, translucent
// effects last) from the CPU-side world, after the picture is cleared and
// before the 2D overlay.
//
// What a mesh's transparency (Mesh::SetTransparency) means here:
// - alphaTest: pixels whose alpha (texel x colour x material) is below
//   alphaReference / 255 are not drawn;
// - depthWrite: whether the mesh hides what is drawn after it behind it;
// - blended: the mesh is blended over the picture by its alpha. A mesh is also
//   blended when its colour (Mesh::SetColor) or material is translucent.
// Keyed texels (alpha 0) are never drawn. A material named "invisible" is
// never drawn (its objects still collide).
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <vector>

#include "context.h"
#include "cut_outline.h"
#include "model_buffers.h"
#include "scene_shader.h"
#include "scene_view.h"
#include "stream_buffer.h"
#include "terrain_renderer.h"

namespace eng {
class World;
struct MeshObject;
struct ActorObject;
struct GroupLook;
}

namespace eng::sdlgl {

class TextureCache;

class WorldRenderer {
public:
    bool Create(std::string* error);
    void Destroy();
    void Draw(const FrameRecord& frame, const World& world, TextureCache& textures);
    // The colour a cleared frame starts from: fog hides the far world in its
    // colour, and so does the empty sky behind it; black otherwise.
    static Color4 ClearColor(const FrameRecord& frame, const World& world);
    int64_t trianglesLastFrame() const { return trianglesLastFrame_; }
    int64_t drawCallsLastFrame() const { return drawCallsLastFrame_; }

private:
    enum class Pass { kAll, kOpaque, kTranslucent };
    struct Look {
        GLuint texture = 0;
        int material = 0;
        float tint[4] = {1, 1, 1, 1};
        bool translucent = false, depthWrite = true, keyed = false;
        bool doubled = false;  // each triangle stands for a two-sided face (GroupPiece)
        float alphaRef = 0;
    };
    Look LookOf(const World& world, const GroupLook& look, const MeshObject* mesh, TextureCache& textures) const;
    // Chooses the program and sets the look and placement; false: not drawn in this pass.
    bool Apply(const World& world, const Look& look, Pass pass, const Mat4& placement);
    // The program variant with these features, its frame uniforms up to date; null if it cannot be built.
    const SceneShader* Use(const World& world, int features);

    void DrawSky(const World& world, TextureCache& textures, bool atFarPlane);
    // Draws the sky put off at the start of the frame.
    void FlushSky(const World& world, TextureCache& textures);
    void DrawMesh(const World& world, const MeshObject& mesh, TextureCache& textures, Pass pass);
    void DrawBillboard(const World& world, const MeshObject& mesh, TextureCache& textures, Pass pass);
    const std::vector<CutPoint>* CutOutlineFor(const World& world, const MeshObject& mesh, const Look& look,
                                               const std::array<Vector, 4>& corners, Vector facing,
                                               TextureCache& textures);
    void DrawActor(const World& world, const ActorObject& actor, TextureCache& textures);
    // Streams vertices out and binds them with the index buffer for drawing;
    // returns the base vertex their draws need.
    GLint Stream(const std::vector<GpuVertex>& vertices, GLuint indexBuffer);
    // Indexed triangles of the bound vertex array, counted.
    void DrawIndexed(uint32_t firstIndex, uint32_t count, GLint baseVertex = 0);

    std::array<SceneShader, SceneShader::kVariants> shaders_;
    std::array<bool, SceneShader::kVariants> shaderFailed_{};
    const SceneShader* shader_ = nullptr;  // in use
    uint64_t stamp_ = 0;                   // changes with the view
    ModelBufferCache models_;
    TerrainRenderer terrain_;
    SceneView view_;
    GLuint streamVao_ = 0, quadIndices_ = 0, fanIndices_ = 0, clampSampler_ = 0;
    float viewFov_ = 70;  // degrees, vertical, of view_
    int viewRows_ = 768;  // the picture's rows
    StreamBuffer stream_;  // what streamVao_ reads
    std::vector<GpuVertex> scratch_;
    std::vector<Mat4> pose_, skin_;  // of the actor being drawn
    SceneView skyView_;          // the view the waiting sky was asked with
    bool skyPending_ = false;    // the sky waits for the opaque world
    bool drewWorld_ = false;     // something has been drawn since the picture was cleared
    TextureCache* textures_ = nullptr;  // of the frame being drawn
    int64_t triangles_ = 0, trianglesLastFrame_ = 0, frames_ = 0;
    int64_t drawCalls_ = 0, drawCallsLastFrame_ = 0;
};

}  // namespace eng::sdlgl
