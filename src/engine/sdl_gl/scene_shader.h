// The one program the 3D pass draws with: Direct3D's fixed-function light
// model evaluated at each vertex and blended across the triangle (Gouraud
// shading, as the fixed-function pipeline does it), then per pixel the
// texture, the object's colour, the alpha test and the fog.
//
//   lit = scene ambient x material ambient
//       + for each enabled light: attenuation x spot x
//             (light ambient x material ambient + light diffuse x material diffuse x max(N.L, 0))
//       + material emissive, clamped to 0..1; alpha = material diffuse alpha
//   colour = lit x texel x object colour (Mesh::SetColor)
//
// Directional lights (type 3) shine along their direction everywhere. Point
// lights (1) and spot lights (2) reach as far as their range and no farther.
// With all three attenuation factors 0 (as the game's lights are given) a
// point light fades smoothly to nothing at its range:
//   attenuation = (1 - (d / range)^2)^2
// otherwise it is Direct3D's 1 / (a0 + a1 d + a2 d^2). Spot lights add
// Direct3D's cone: full inside theta, none outside phi, ((rho - cos phi/2) /
// (cos theta/2 - cos phi/2))^falloff between.
//
// Objects without a material are drawn unlit (texel x colour). Faces are
// drawn from both sides; a face seen from behind its normal is lit as the
// side the camera sees.
// Fog (Atmosphere): linear from start to end of the distance along the view,
// or Direct3D's exponential modes 1 and 2 with the density, worked out at
// the vertices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gl_program.h"
#include "math3d.h"

namespace eng {
class World;
struct MaterialState;
}

namespace eng::sdlgl {

constexpr int kMaxLights = 8;

// One compiled variant of the program: only the parts a draw needs, so that
// the software renderer shades opaque ground without the alpha test (and
// can reject hidden pixels early) and the sky without lights or fog.
struct SceneShader {
    // kTwoBlends: the colour given premultiplied, with the alpha of the
    // same colour blended twice over (GroupPiece's doubled faces), for
    // blending with (1, 1 - source alpha).
    enum Feature { kLit = 1, kKeyed = 2, kFog = 4, kTwoBlends = 8 };
    static constexpr int kVariants = 16;
    GlProgram program;
    uint64_t stamp = 0;  // the frame uniforms it holds
    GLint model = -1, normalMatrix = -1, clip = -1, view = -1, eye = -1;
    GLint texture = -1, tint = -1, alphaRef = -1;
    GLint sceneAmbient = -1, matAmbient = -1, matDiffuse = -1, matEmissive = -1;
    GLint lightCount = -1, lightType = -1, lightPosition = -1, lightDirection = -1, lightDiffuse = -1,
          lightAmbient = -1, lightRange = -1, lightAttenuation = -1, lightCone = -1;
    GLint fogMode = -1, fogStart = -1, fogEnd = -1, fogDensity = -1, fogColor = -1;
    GLint atFarPlane = -1;  // the sky box: depth pinned to the far plane
    GLint uvTransform = -1;  // texture coordinates scaled and moved (the ground's); identity otherwise
    GLint groundCells = -1;  // the ground's vertices placed by their cells; zero otherwise

    bool Build(int features, std::string* error);
    void Destroy() { program.Destroy(); }

    // Frame-wide uniforms: the lights, ambient and fog of the world.
    void SetWorldLighting(const World& world) const;
    void SetPlacement(const Mat4& model) const;
    // The colours of a material (the lit variants).
    void SetMaterial(const World& world, int material) const;
};

}  // namespace eng::sdlgl
