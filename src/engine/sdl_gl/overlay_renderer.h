// The frame's 2D draws over the picture, in the order the game made them:
// pictures with corner colours, lines, circles and text.
//
// Each is sampled and blended no more than its picture needs: a picture
// drawn texel for texel on whole pixels (text, most of the HUD and the
// screens) reads the nearest texel, one drawn at its size or larger reads
// its full-size picture without a mip chain, and only one drawn smaller
// filters through its mip chain; a draw with no see-through texel or corner
// replaces what is below it without blending. Each choice draws the very
// pixels the fullest one would.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "context.h"
#include "gl_program.h"
#include "stream_buffer.h"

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
    // The width and height in pixels of one line of text in the font.
    static void MeasureText(const std::string& text, const std::string& font, const World& world, FontCache& fonts,
                            float* width, float* height);

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t r, g, b, a;
    };
    enum class Filter { kNearest, kLinear, kMipmapped };
    struct State {
        GLenum primitive = GL_TRIANGLES;
        GLuint texture = 0;
        Filter filter = Filter::kNearest;
        bool blend = true;
        bool operator==(const State&) const = default;
    };
    void Use(const State& state);
    void Flush();
    void AddPicture(const Draw2D& draw, TextureCache& textures);
    void AddLine(const Draw2D& draw, GLuint white);
    void AddCircle(const Draw2D& draw, GLuint white);
    void AddText(const Draw2D& draw, const World& world, FontCache& fonts);

    GlProgram program_;
    GLuint vertexArray_ = 0;
    StreamBuffer vertices_;  // what vertexArray_ reads
    GLuint samplers_[3] = {0, 0, 0};  // by Filter
    GLint scaleUniform_ = -1;
    std::vector<Vertex> batch_;
    State state_;
};

}  // namespace eng::sdlgl
