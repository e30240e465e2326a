/*
 * Compiles one GLSL program per set of feature bits and loads its uniforms from the world's
 * lights, fog, materials and placements. The variants share the two sources below; Build puts the
 * #defines ahead of them, and the #ifdef blocks then decide what is computed. Build must succeed
 * first, since it fills the locations that the setters write through. The setters act on whichever
 * program is current, so this one has to be bound with glUseProgram before they are called.
 */
#include "scene_shader.h"

#include <algorithm>
#include <cmath>

#include "world.h"

namespace eng::sdlgl {
namespace {

// The light arrays hold 8 entries and must stay in step with kMaxLights. The ground is recognised
// by a cell size other than zero: with size 2, first cell 16 and aUv.x 3, x becomes (3 + 16) x 2 =
// 38. A light with range 10 and no attenuation factors gives (1 - 0.25)^2 = 0.5625 at distance 5.
// Setting z to w makes the depth after division exactly 1, so the depth test must accept equality
// with a buffer cleared to 1.
const char* kVertexSource = R"(
layout(location = 0) in vec3 aPosition;  // the ground gives only its height, in x
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uClip;
uniform mat4 uView;
uniform bool uAtFarPlane;
uniform vec4 uUvTransform;  // scale xy, then offset zw: the ground's cells to its texture
// The ground's cells to its place: a cell's size along x and z, then its
// chunk's first cell; zero for everything else. A vertex of the ground is
// (first cell + cell) x cell size along x and z, as the world's grid is.
uniform vec4 uGroundCells;
out vec2 vUv;
#ifdef FOG
uniform int uFogMode;
uniform float uFogStart;
uniform float uFogEnd;
uniform float uFogDensity;
out float vFog;
#endif
#ifdef LIT
uniform vec3 uSceneAmbient;
uniform vec4 uMatAmbient;
uniform vec4 uMatDiffuse;
uniform vec4 uMatEmissive;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightDiffuse[8];
uniform vec3 uLightAmbient[8];
uniform float uLightRange[8];
uniform vec3 uLightAttenuation[8];
uniform vec3 uLightCone[8];
uniform vec3 uEye;
out vec4 vLit;

vec4 Lit(vec3 world, vec3 n) {
    vec3 sum = uSceneAmbient * uMatAmbient.rgb + uMatEmissive.rgb;
    for (int k = 0; k < uLightCount; ++k) {
        vec3 toLight;
        float factor = 1.0;
        if (uLightType[k] == 3) {
            toLight = -normalize(uLightDirection[k]);
        } else {
            vec3 d = uLightPosition[k] - world;
            float distance = length(d);
            if (distance >= uLightRange[k]) continue;
            toLight = distance > 0.0 ? d / distance : vec3(0.0, 1.0, 0.0);
            vec3 a = uLightAttenuation[k];
            if (a.x == 0.0 && a.y == 0.0 && a.z == 0.0) {
                float r = distance / uLightRange[k];
                factor = (1.0 - r * r) * (1.0 - r * r);
            } else {
                factor = 1.0 / max(a.x + a.y * distance + a.z * distance * distance, 1e-6);
            }
            if (uLightType[k] == 2) {
                float rho = dot(normalize(uLightDirection[k]), -toLight);
                float inner = uLightCone[k].x, outer = uLightCone[k].y;
                if (rho <= outer) continue;
                if (rho < inner) factor *= pow((rho - outer) / max(inner - outer, 1e-6), uLightCone[k].z);
            }
        }
        sum += factor * (uLightAmbient[k] * uMatAmbient.rgb +
                         uLightDiffuse[k] * uMatDiffuse.rgb * max(dot(n, toLight), 0.0));
    }
    return vec4(clamp(sum, 0.0, 1.0), uMatDiffuse.a);
}
#endif

void main() {
    vec3 position = aPosition;
    if (uGroundCells.x != 0.0)
        position = vec3((aUv.x + uGroundCells.z) * uGroundCells.x, aPosition.x, (aUv.y + uGroundCells.w) * uGroundCells.y);
    vec4 world = uModel * vec4(position, 1.0);
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uClip * world;
#ifdef FOG
    // Fog is worked out at the vertices, as the fixed-function pipeline's
    // vertex fog is: linear fog is exact that way (it is linear in the
    // distance along the view, and so across the triangle); it is clamped
    // per pixel.
    float z = max((uView * world).z, 0.0);
    if (uFogMode == 3) vFog = (uFogEnd - z) / max(uFogEnd - uFogStart, 1e-6);
    else if (uFogMode == 1) vFog = exp(-uFogDensity * z);
    else if (uFogMode == 2) vFog = exp(-(uFogDensity * z) * (uFogDensity * z));
    else vFog = 1.0;
#endif
    // The sky box lies on the far plane whatever its size: it fills only what the world left empty.
    if (uAtFarPlane) gl_Position.z = gl_Position.w;
#ifdef LIT
    vec3 n = uNormalMatrix * aNormal;
    float length2 = dot(n, n);
    n = length2 > 0.0 ? n * inversesqrt(length2) : n;
    // Seen from behind, a face is lit as the side the camera sees.
    if (dot(n, uEye - world.xyz) < 0.0) n = -n;
    vLit = Lit(world.xyz, n);
#endif
}
)";

// The alpha test compares on a 0..255 scale, and the added 0.001 keeps an alpha equal to uAlphaRef
// from being lost to rounding. Fog changes only rgb, and comes before the premultiplying so that
// the fog colour is weighted by alpha too. The clamp has to precede the doubling: an alpha of 2
// would otherwise give 2 x (2 - 2) = 0. With alpha 0.5, twice is 0.75, which leaves 0.25 of the
// background, as two blends at 0.5 do.
const char* kFragmentSource = R"(
in vec2 vUv;
#ifdef LIT
in vec4 vLit;
#endif
#ifdef FOG
in float vFog;
uniform vec3 uFogColor;
#endif
uniform sampler2D uTexture;
uniform vec4 uTint;
uniform float uAlphaRef;
out vec4 fragColor;

void main() {
    vec4 texel = texture(uTexture, vUv);
#ifdef KEYED
    // A keyed (fully transparent) texel is never drawn.
    if (texel.a <= 0.0) discard;
#endif
#ifdef LIT
    vec4 color = vLit * texel * uTint;
#else
    vec4 color = texel * uTint;
#endif
#ifdef KEYED
    if (color.a * 255.0 + 0.001 < uAlphaRef) discard;
#endif
#ifdef FOG
    color.rgb = mix(uFogColor, color.rgb, clamp(vFog, 0.0, 1.0));
#endif
#ifdef TWO_BLENDS
    // Blended twice by a: d'' = a c + a (1 - a) c + (1 - a)^2 d
    //                         = a (2 - a) c + (1 - a (2 - a)) d.
    color = clamp(color, 0.0, 1.0);
    float twice = color.a * (2.0 - color.a);
    color = vec4(color.rgb * twice, twice);
#endif
    fragColor = color;
}
)";

void SetColor(GLint location, const Color4& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

}  // namespace

// On a failed compile or link it returns before any location is looked up, so the setters must not
// be used then.
bool SceneShader::Build(int features, std::string* error) {
    // GLSL wants #version ahead of everything but comments and blank space, so the defines follow
    // it and the shared source comes last.
    std::string header = "#version 330 core\n";
    if (features & kLit) header += "#define LIT\n";
    if (features & kKeyed) header += "#define KEYED\n";
    if (features & kFog) header += "#define FOG\n";
    if (features & kTwoBlends) header += "#define TWO_BLENDS\n";
    const std::string vertex = header + kVertexSource, fragment = header + kFragmentSource;
    if (!program.Build(vertex.c_str(), fragment.c_str(), error)) return false;
    // A uniform that the defines cut out has no location. OpenGL reports -1 for it and ignores
    // writes to -1, so the setters need not know which features this variant has.
    model = program.Uniform("uModel");
    normalMatrix = program.Uniform("uNormalMatrix");
    clip = program.Uniform("uClip");
    view = program.Uniform("uView");
    texture = program.Uniform("uTexture");
    tint = program.Uniform("uTint");
    alphaRef = program.Uniform("uAlphaRef");
    sceneAmbient = program.Uniform("uSceneAmbient");
    matAmbient = program.Uniform("uMatAmbient");
    matDiffuse = program.Uniform("uMatDiffuse");
    matEmissive = program.Uniform("uMatEmissive");
    lightCount = program.Uniform("uLightCount");
    lightType = program.Uniform("uLightType");
    lightPosition = program.Uniform("uLightPosition");
    lightDirection = program.Uniform("uLightDirection");
    lightDiffuse = program.Uniform("uLightDiffuse");
    lightAmbient = program.Uniform("uLightAmbient");
    lightRange = program.Uniform("uLightRange");
    lightAttenuation = program.Uniform("uLightAttenuation");
    lightCone = program.Uniform("uLightCone");
    eye = program.Uniform("uEye");
    fogMode = program.Uniform("uFogMode");
    fogStart = program.Uniform("uFogStart");
    fogEnd = program.Uniform("uFogEnd");
    fogDensity = program.Uniform("uFogDensity");
    fogColor = program.Uniform("uFogColor");
    atFarPlane = program.Uniform("uAtFarPlane");
    uvTransform = program.Uniform("uUvTransform");
    groundCells = program.Uniform("uGroundCells");
    // glUniform calls need the program bound. These values stay in it until overwritten: texture
    // unit 0, texture coordinates unchanged (scale 1, offset 0) and no ground placement. A draw
    // that changes the last two affects later draws with this variant until they are set back.
    glUseProgram(program.id());
    glUniform1i(texture, 0);
    glUniform4f(uvTransform, 1, 1, 0, 0);
    glUniform4f(groundCells, 0, 0, 0, 0);
    // Leaves no program bound, whatever was bound before the call.
    glUseProgram(0);
    return true;
}

// Packs the usable lights into the front of fixed arrays, because the shader walks slots 0 to
// count - 1 without gaps. With a disabled light, a point light and a directional one, types starts
// 1, 3 and count is 2.
void SceneShader::SetWorldLighting(const World& world) const {
    glUniform3f(sceneAmbient, world.scene.ambient.r, world.scene.ambient.g, world.scene.ambient.b);
    int types[kMaxLights] = {};
    float position[kMaxLights * 3] = {}, direction[kMaxLights * 3] = {}, diffuse[kMaxLights * 3] = {},
          ambient[kMaxLights * 3] = {}, range[kMaxLights] = {}, attenuation[kMaxLights * 3] = {},
          cone[kMaxLights * 3] = {};
    int count = 0;
    for (const LightState& state : world.lights) {
        // Once eight slots are filled the rest are dropped, so the order of world.lights decides
        // which lights count.
        if (!state.enabled || count == kMaxLights) continue;
        const LightDescription& l = state.light;
        // The shader treats a type other than 3 as having a position and range, so unknown types
        // are kept out here.
        if (l.type < 1 || l.type > 3) continue;
        const size_t k = static_cast<size_t>(count), k3 = k * 3;
        types[k] = l.type;
        position[k3] = l.position.x, position[k3 + 1] = l.position.y, position[k3 + 2] = l.position.z;
        // The shader normalizes the direction, which is undefined for a zero vector; straight down
        // stands in for it.
        Vector dir = Length(l.direction) > 0 ? l.direction : Vector{0, -1, 0};
        direction[k3] = dir.x, direction[k3 + 1] = dir.y, direction[k3 + 2] = dir.z;
        diffuse[k3] = l.diffuse.r, diffuse[k3 + 1] = l.diffuse.g, diffuse[k3 + 2] = l.diffuse.b;
        ambient[k3] = l.ambient.r, ambient[k3 + 1] = l.ambient.g, ambient[k3 + 2] = l.ambient.b;
        range[k] = l.range;
        attenuation[k3] = l.attenuation0, attenuation[k3 + 1] = l.attenuation1, attenuation[k3 + 2] = l.attenuation2;
        // Angles are in radians, and halved because the shader compares against the cosine from
        // the cone's axis. A smaller angle has the larger cosine: theta of 60 degrees and phi of
        // 90 give 0.866 and 0.707, so a rho of 0.8 yields about 0.58, raised to the falloff. A
        // falloff of zero or less becomes 1, a straight fade.
        cone[k3] = std::cos(l.theta / 2), cone[k3 + 1] = std::cos(l.phi / 2), cone[k3 + 2] = l.falloff > 0 ? l.falloff : 1;
        ++count;
    }
    glUniform1i(lightCount, count);
    // Whole arrays are sent; slots past count hold zeros and are not read by the loop.
    glUniform1iv(lightType, kMaxLights, types);
    glUniform3fv(lightPosition, kMaxLights, position);
    glUniform3fv(lightDirection, kMaxLights, direction);
    glUniform3fv(lightDiffuse, kMaxLights, diffuse);
    glUniform3fv(lightAmbient, kMaxLights, ambient);
    glUniform1fv(lightRange, kMaxLights, range);
    glUniform3fv(lightAttenuation, kMaxLights, attenuation);
    glUniform3fv(lightCone, kMaxLights, cone);

    const AtmosphereState& a = world.atmosphere;
    int mode = 0;
    // Mode 0 makes the shader's fog factor 1, which leaves colours alone. With fog enabled, a mode
    // other than 1 or 2 falls back to linear: start 100 and end 300 keep 0.75 of the colour at
    // distance 150.
    if (a.fogEnabled) mode = a.fogMode == 1 || a.fogMode == 2 ? a.fogMode : 3;
    glUniform1i(fogMode, mode);
    glUniform1f(fogStart, a.fogStart);
    glUniform1f(fogEnd, a.fogEnd);
    glUniform1f(fogDensity, a.fogDensity);
    glUniform3f(fogColor, a.fogColor.r, a.fogColor.g, a.fogColor.b);
}

void SceneShader::SetPlacement(const Mat4& m) const {
    // Mat4 is stored row by row while GLSL matrices are held by columns, hence GL_TRUE.
    glUniformMatrix4fv(model, 1, GL_TRUE, &m.m[0][0]);
    // The normals turn with the inverse transpose (scaled models stay lit right).
    const Mat4 inverse = Inverse(m);
    float normal[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) normal[r * 3 + c] = inverse.m[c][r];
    glUniformMatrix3fv(normalMatrix, 1, GL_TRUE, normal);
}

void SceneShader::SetMaterial(const World& world, int material) const {
    // Material numbers start at 1. Zero, a negative or a number past the end returns without
    // writing, so the colours set earlier in this program stay in force. The sign is tested before
    // the cast, which would turn a negative into a huge index.
    if (material < 1 || static_cast<size_t>(material) > world.materials.size()) return;
    const MaterialState& m = world.materials[static_cast<size_t>(material) - 1];
    SetColor(matAmbient, m.ambient);
    SetColor(matDiffuse, m.diffuse);
    SetColor(matEmissive, m.emissive);
}

}  // namespace eng::sdlgl
