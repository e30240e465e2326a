/*
 * Turns the frame's ordered 2D draws into coloured, textured triangles and lines in pixel
 * coordinates, with one GL call for each run of draws that share a state. Draw sets up GL once,
 * then each Add function picks a State, hands it to Use and appends its vertices to batch_. Use
 * flushes the waiting vertices when the state changes, so a batch holds vertices of one state and
 * later draws still land over earlier ones. Create must succeed before Draw; MeasureText needs
 * neither, as it works from glyph metrics alone.
 */
#include "overlay_renderer.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "font_cache.h"
#include "packed_color.h"
#include "texture_cache.h"
#include "texture_store.h"

namespace eng::sdlgl {
namespace {

// pixelToClip holds 2/width and 2/height, and y is flipped because pixels count downwards. In a
// 1024x768 picture (0, 0) goes to (-1, 1), (512, 384) to (0, 0) and (1024, 768) to (1, -1).
const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
uniform vec2 pixelToClip;
out vec2 fragUv;
out vec4 fragColor;
void main() {
    gl_Position = vec4(position.x * pixelToClip.x - 1.0, 1.0 - position.y * pixelToClip.y, 0.0, 1.0);
    fragUv = uv;
    fragColor = color;
}
)";

// One program serves all four kinds of draw: lines and circles bind the White() texture, so that
// the product is simply their own colour.
const char* const kFragmentShader = R"(#version 330 core
in vec2 fragUv;
in vec4 fragColor;
uniform sampler2D picture;
out vec4 outColor;
void main() {
    outColor = texture(picture, fragUv) * fragColor;
}
)";

// Lines and outlines run through pixel centres, so a line at y = 100 lights
// exactly row 100.
constexpr float kPixelCentre = 0.5f;

// One corner below alpha 255 is enough to need blending, since interpolation carries its alpha
// across the shape.
bool Opaque(const std::array<int32_t, 4>& colors) {
    for (int32_t c : colors)
        if (UnpackColor(c).a < 255) return false;
    return true;
}

// Along one axis: `pixels` on the screen from `start` show `texels` of the
// picture from texel `first`. Whether they are shrunk, and whether each
// pixel centre falls on a texel centre (one texel a pixel, the grids aligned).
struct Mapping {
    bool shrunk = false, texelForPixel = false;
};
// Start 10 with 64 pixels showing texels 0 to 64 gives origin -10, a whole number, so the centres
// meet; start 10.5 gives -10.5 and the centres fall between texels. A mirrored axis has negative
// texels, hence the magnitudes: first 64 and texels -64 at start 10 give 74, whole again. 128
// texels over 64 pixels are shrunk, 32 over 64 are neither.
Mapping MapAxis(float start, float pixels, float first, float texels) {
    constexpr float kSlack = 1e-3f;
    Mapping m;
    m.shrunk = std::fabs(texels) > std::fabs(pixels) + kSlack;
    // With no texels and no pixels the sizes match too, so the test for zero keeps the division
    // below defined.
    if (std::fabs(std::fabs(texels) - std::fabs(pixels)) <= kSlack && pixels != 0) {
        // Texel coordinate of the screen's pixel edge 0, along the screen.
        const float origin = first - start * (texels / pixels);
        m.texelForPixel = std::fabs(origin - std::round(origin)) <= kSlack;
    }
    return m;
}

}  // namespace

bool OverlayRenderer::Create(std::string* error) {
    if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
    scaleUniform_ = program_.Uniform("pixelToClip");
    // glUniform1i writes to the program in use, so it has to be current first. The sampler then
    // stays on texture unit 0, the one Draw makes active.
    glUseProgram(program_.id());
    glUniform1i(program_.Uniform("picture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vertexArray_);
    vertices_.Create();
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer records the buffer bound at that moment in the vertex array. The
    // buffer must therefore be created and bound first, and Draw later needs to bind only the
    // vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.id());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // Normalised bytes: 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Screen pictures never repeat: clamping keeps their edges clean.
    glGenSamplers(3, samplers_);
    // Indexed by Filter, so the order must follow the enum. A bound sampler object overrides the
    // texture's own filter and wrap settings.
    const GLint minFilters[3] = {GL_NEAREST, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR};
    for (int f = 0; f < 3; ++f) {
        glSamplerParameteri(samplers_[f], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(samplers_[f], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(samplers_[f], GL_TEXTURE_MIN_FILTER, minFilters[f]);
        glSamplerParameteri(samplers_[f], GL_TEXTURE_MAG_FILTER, f == 0 ? GL_NEAREST : GL_LINEAR);
    }
    return true;
}

// The names go back to 0, so the destructor can follow an explicit call without deleting them
// twice. The three samplers are made together, so the first answers for all.
void OverlayRenderer::Destroy() {
    if (samplers_[0] != 0) glDeleteSamplers(3, samplers_);
    vertices_.Destroy();
    if (vertexArray_ != 0) glDeleteVertexArrays(1, &vertexArray_);
    samplers_[0] = samplers_[1] = samplers_[2] = vertexArray_ = 0;
    program_.Destroy();
}

void OverlayRenderer::Draw(const std::vector<Draw2D>& draws, int width, int height, const World& world,
                           TextureCache& textures, FontCache& fonts) {
    if (draws.empty()) return;
    glDisable(GL_DEPTH_TEST);
    // A rectangle given right to left winds the other way, and culling would drop one of the two
    // windings.
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque picture stays opaque: alpha 0.5 over 1.0
    // gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // State's defaults must agree with GL here: blending was just enabled, and the matching
    // sampler is bound below. Use skips the calls that state_ says are already made, so a mismatch
    // would leave a wrong setting in force.
    state_ = State{};
    glUseProgram(program_.id());
    glUniform2f(scaleUniform_, 2.0f / static_cast<float>(width), 2.0f / static_cast<float>(height));
    glBindVertexArray(vertexArray_);
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, samplers_[static_cast<int>(state_.filter)]);

    batch_.clear();
    for (const Draw2D& draw : draws) {
        switch (draw.kind) {
            case Draw2D::Kind::kTexture: AddPicture(draw, textures); break;
            case Draw2D::Kind::kLine: AddLine(draw, textures.White()); break;
            case Draw2D::Kind::kCircle: AddCircle(draw, textures.White()); break;
            case Draw2D::Kind::kText: AddText(draw, world, fonts); break;
        }
    }
    // The last run has no later Use to send it off.
    Flush();

    // A sampler left bound would override the settings of any texture drawn from unit 0
    // afterwards. Depth test, culling and scissoring remain disabled on return.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// The flush comes before any change because the waiting vertices belong to the old state.
// Primitive and texture need no GL call here: Flush takes them from state_.
void OverlayRenderer::Use(const State& state) {
    if (state == state_) return;
    Flush();
    if (state.filter != state_.filter) glBindSampler(0, samplers_[static_cast<int>(state.filter)]);
    if (state.blend != state_.blend) {
        if (state.blend) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    }
    state_ = state;
}

void OverlayRenderer::Flush() {
    if (batch_.empty()) return;
    // Bound just before drawing, so whatever was bound to the unit while the vertices gathered
    // does not matter.
    glBindTexture(GL_TEXTURE_2D, state_.texture);
    // The result is passed on as the first vertex to draw, so it counts vertices, not bytes.
    const size_t first = vertices_.Write(batch_.data(), batch_.size() * sizeof(Vertex), sizeof(Vertex));
    glDrawArrays(state_.primitive, static_cast<GLint>(first), static_cast<GLsizei>(batch_.size()));
    batch_.clear();
}

void OverlayRenderer::AddPicture(const Draw2D& draw, TextureCache& textures) {
    // How the picture's texels land on the screen's pixels decides the filter.
    const TextureData* data = GetTextureData(draw.textureIndex);
    // Without texture data the picture counts as 1x1, which keeps the mapping defined.
    const float width = data != nullptr ? static_cast<float>(data->width) : 1;
    const float height = data != nullptr ? static_cast<float>(data->height) : 1;
    const Mapping across = MapAxis(draw.x1, draw.x2 - draw.x1, draw.uv[0] * width, (draw.uv[2] - draw.uv[0]) * width);
    const Mapping down = MapAxis(draw.y1, draw.y2 - draw.y1, draw.uv[1] * height, (draw.uv[3] - draw.uv[1]) * height);
    State state;
    // One shrunk axis is enough: a 256x64 picture drawn at 128x64 skips texels across and needs
    // the mip chain.
    if (across.shrunk || down.shrunk) {
        state.filter = Filter::kMipmapped;
        state.texture = textures.Get(draw.textureIndex);
    } else {
        // Nearest needs both axes aligned; one axis stretched or off the grid calls for linear
        // filtering.
        state.filter = across.texelForPixel && down.texelForPixel ? Filter::kNearest : Filter::kLinear;
        state.texture = textures.GetFullSize(draw.textureIndex);
    }
    state.blend = textures.Transparent(draw.textureIndex) || !Opaque(draw.colors);
    Use(state);
    const auto corner = [&](float x, float y, float u, float v, int32_t packed) {
        const Rgba8 c = UnpackColor(packed);
        return Vertex{x, y, u, v, c.r, c.g, c.b, c.a};
    };
    // Corners as the game passes them: top-left, top-right, bottom-left,
    // bottom-right. A rectangle given right to left mirrors the picture.
    const Vertex topLeft = corner(draw.x1, draw.y1, draw.uv[0], draw.uv[1], draw.colors[0]);
    const Vertex topRight = corner(draw.x2, draw.y1, draw.uv[2], draw.uv[1], draw.colors[1]);
    const Vertex bottomLeft = corner(draw.x1, draw.y2, draw.uv[0], draw.uv[3], draw.colors[2]);
    const Vertex bottomRight = corner(draw.x2, draw.y2, draw.uv[2], draw.uv[3], draw.colors[3]);
    // The triangles share the diagonal from top right to bottom left, so the top-left colour
    // affects only the first and the bottom-right colour only the second.
    batch_.insert(batch_.end(), {topLeft, topRight, bottomLeft, topRight, bottomRight, bottomLeft});
}

void OverlayRenderer::AddLine(const Draw2D& draw, GLuint white) {
    Use({GL_LINES, white, Filter::kNearest, !Opaque(draw.colors)});
    const Rgba8 a = UnpackColor(draw.colors[0]);
    const Rgba8 b = UnpackColor(draw.colors[1]);
    batch_.push_back({draw.x1 + kPixelCentre, draw.y1 + kPixelCentre, 0, 0, a.r, a.g, a.b, a.a});
    batch_.push_back({draw.x2 + kPixelCentre, draw.y2 + kPixelCentre, 0, 0, b.r, b.g, b.b, b.a});
}

void OverlayRenderer::AddCircle(const Draw2D& draw, GLuint white) {
    const Rgba8 c = UnpackColor(draw.colors[0]);
    // Fewer than three segments enclose no area, so such values fall back to 32.
    const int segments = draw.segments >= 3 ? draw.segments : 32;
    // With four segments, i = 0 to 3 gives right, bottom, left and top, as y runs down. i =
    // segments comes back to the start and closes the circle.
    const auto rim = [&](int i, float offset) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        return Vertex{draw.x1 + offset + draw.radius * static_cast<float>(std::cos(angle)),
                      draw.y1 + offset + draw.radius * static_cast<float>(std::sin(angle)), 0, 0, c.r, c.g, c.b, c.a};
    };
    const bool blend = c.a < 255;
    if (draw.filled) {
        Use({GL_TRIANGLES, white, Filter::kNearest, blend});
        const Vertex centre{draw.x1, draw.y1, 0, 0, c.r, c.g, c.b, c.a};
        // Separate triangles instead of a fan let circles of the same state share one batch; 32
        // segments make 96 vertices.
        for (int i = 0; i < segments; ++i) batch_.insert(batch_.end(), {centre, rim(i, 0), rim(i + 1, 0)});
    } else {
        Use({GL_LINES, white, Filter::kNearest, blend});
        for (int i = 0; i < segments; ++i) {
            batch_.insert(batch_.end(), {rim(i, kPixelCentre), rim(i + 1, kPixelCentre)});
        }
    }
}

void OverlayRenderer::MeasureText(const std::string& text, const std::string& font, const World& world,
                                  FontCache& fonts, float* width, float* height) {
    *width = *height = 0;
    // A font without an atlas measures 0 by 0, and AddText draws nothing for it.
    GlyphAtlas* atlas = fonts.ForFont(world, font);
    if (atlas == nullptr) return;
    const Glyph* previous = nullptr;
    for (char32_t codepoint : DecodeText(text)) {
        const Glyph& glyph = atlas->Get(codepoint);
        // The sum follows AddText's pen, fractions included, so measured and drawn widths agree
        // for one line.
        if (previous != nullptr) *width += atlas->Kerning(*previous, glyph);
        previous = &glyph;
        *width += glyph.advance;
    }
    *height = static_cast<float>(atlas->lineHeight());
}

void OverlayRenderer::AddText(const Draw2D& draw, const World& world, FontCache& fonts) {
    GlyphAtlas* atlas = fonts.ForFont(world, draw.texture);
    if (atlas == nullptr) return;
    // Glyphs are drawn texel for texel on whole pixels.
    Use({GL_TRIANGLES, atlas->texture(), Filter::kNearest, true});
    const Rgba8 c = UnpackColor(draw.colors[0]);
    constexpr float kTexel = 1.0f / GlyphAtlas::kSize;
    // (x, y) is the top left of the first line; glyphs sit on whole pixels.
    const float left = std::round(draw.x1);
    float penX = left;
    float baseline = std::round(draw.y1) + static_cast<float>(atlas->ascender());
    const Glyph* previous = nullptr;
    for (char32_t codepoint : DecodeText(draw.text)) {
        if (codepoint == U'\n') {
            penX = left;
            baseline += static_cast<float>(atlas->lineHeight());
            // Kerning must not reach from the end of one line to the start of the next.
            previous = nullptr;
            continue;
        }
        if (codepoint == U'\r') continue;
        const Glyph& glyph = atlas->Get(codepoint);
        if (previous != nullptr) penX += atlas->Kerning(*previous, glyph);
        // The pointer is used again after the next Get, so Get must leave glyphs it has already
        // returned in place.
        previous = &glyph;
        // A glyph that is not in the atlas draws nothing but still moves the pen.
        if (glyph.inAtlas) {
            // Only the quad is rounded, never the pen: at penX 10.6 the quad is placed from 11,
            // yet the advance is added to 10.6, so rounding does not pile up along the line.
            const float x1 = std::round(penX) + static_cast<float>(glyph.left);
            // Top counts upwards from the baseline: baseline 50, top 12 and height 16 cover y from
            // 38 to 54, the last 4 below the baseline.
            const float y1 = baseline - static_cast<float>(glyph.top);
            const float x2 = x1 + static_cast<float>(glyph.width);
            const float y2 = y1 + static_cast<float>(glyph.height);
            const float u1 = static_cast<float>(glyph.x) * kTexel, v1 = static_cast<float>(glyph.y) * kTexel;
            const float u2 = static_cast<float>(glyph.x + glyph.width) * kTexel;
            const float v2 = static_cast<float>(glyph.y + glyph.height) * kTexel;
            const Vertex tl{x1, y1, u1, v1, c.r, c.g, c.b, c.a}, tr{x2, y1, u2, v1, c.r, c.g, c.b, c.a};
            const Vertex bl{x1, y2, u1, v2, c.r, c.g, c.b, c.a}, br{x2, y2, u2, v2, c.r, c.g, c.b, c.a};
            batch_.insert(batch_.end(), {tl, tr, bl, tr, br, bl});
        }
        penX += glyph.advance;
    }
}

}  // namespace eng::sdlgl
