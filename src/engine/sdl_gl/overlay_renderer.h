// The frame's 2D draws over the picture, in the order the game made them:
// pictures with corner colours, lines, circles and text.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "context.h"
#include "gl_program.h"

namespace eng {
class World;
}

namespace eng::sdlgl {

class TextureCache;
class FontCache;

class OverlayRenderer {
public:
    OverlayRenderer() = default;
    OverlayRenderer(const OverlayRenderer&) = delete;
    OverlayRenderer& operator=(const OverlayRenderer&) = delete;
    ~OverlayRenderer() { Destroy(); }

    bool Create(std::string* error);
    void Destroy();

    // Draws into the bound picture of the given size (pixels, origin top left).
    void Draw(const std::vector<Draw2D>& draws, int width, int height, const World& world, TextureCache& textures,
              FontCache& fonts);

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    void Use(GLenum primitive, GLuint texture);
    void Flush();
    void AddPicture(const Draw2D& draw, GLuint texture);
    void AddLine(const Draw2D& draw, GLuint white);
    void AddCircle(const Draw2D& draw, GLuint white);
    void AddText(const Draw2D& draw, const World& world, FontCache& fonts);

    GlProgram program_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, sampler_ = 0;
    GLint scaleUniform_ = -1;
    std::vector<Vertex> batch_;
    GLenum primitive_ = GL_TRIANGLES;
    GLuint texture_ = 0;
};

}  // namespace eng::sdlgl
