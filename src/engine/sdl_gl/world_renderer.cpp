#include "world_renderer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "names.h"
#include "packed_color.h"
#include "texture_cache.h"
#include "world.h"

namespace eng::sdlgl {
namespace {

const uint32_t kQuad[6] = {0, 1, 2, 2, 1, 3};  // bottom-left, bottom-right, top-left, top-right
constexpr size_t kFanCorners = 16;  // the most corners a cut billboard has

// Triangles fanned out from the first corner of a convex outline.
std::array<uint32_t, (kFanCorners - 2) * 3> FanIndices() {
    std::array<uint32_t, (kFanCorners - 2) * 3> fan{};
    for (uint32_t k = 0; k + 2 < kFanCorners; ++k) {
        fan[k * 3] = 0;
        fan[k * 3 + 1] = k + 1;
        fan[k * 3 + 2] = k + 2;
    }
    return fan;
}

bool Invisible(const World& world, int material) {
    return material >= 1 && static_cast<size_t>(material) <= world.materials.size() &&
           SameName(world.materials[static_cast<size_t>(material) - 1].name, "invisible");
}

// The view in force for render `index` of the frame.
void ViewFor(const FrameRecord& frame, const World& world, size_t index, float* fov, float* farPlane) {
    *fov = world.scene.fovDegrees;
    *farPlane = world.scene.farPlane;
    for (const ViewChange& change : frame.views) {
        if (change.firstRender > index) break;
        *fov = change.fovDegrees;
        *farPlane = change.farPlane;
    }
}

GpuVertex At(Vector p, Vector n, float u, float v) { return {p.x, p.y, p.z, n.x, n.y, n.z, u, v}; }

// Two groups of one mesh with these looks are drawn with the same state.
bool SameLook(const GroupLook& a, const GroupLook& b) {
    return a.texture == b.texture && a.material == b.material && a.color == b.color;
}

}  // namespace

bool WorldRenderer::Create(std::string* error) {
    // The fullest variant is built at once, so a driver that cannot take the program fails here.
    if (!shaders_[SceneShader::kLit | SceneShader::kKeyed | SceneShader::kFog].Build(
            SceneShader::kLit | SceneShader::kKeyed | SceneShader::kFog, error))
        return false;
    glGenVertexArrays(1, &streamVao_);
    glBindVertexArray(streamVao_);
    stream_.Create();
    glBindBuffer(GL_ARRAY_BUFFER, stream_.id());
    DescribeGpuVertex();
    glBindVertexArray(0);
    glGenBuffers(1, &quadIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(kQuad), kQuad, GL_STATIC_DRAW);
    glGenBuffers(1, &fanIndices_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, fanIndices_);
    const auto fan = FanIndices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(fan), fan.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glGenSamplers(1, &clampSampler_);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(clampSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return true;
}

void WorldRenderer::Destroy() {
    models_.Destroy();
    terrain_.Destroy();
    for (SceneShader& s : shaders_) s.Destroy();
    shaderFailed_ = {};
    shader_ = nullptr;
    if (streamVao_ != 0) glDeleteVertexArrays(1, &streamVao_);
    stream_.Destroy();
    if (quadIndices_ != 0) glDeleteBuffers(1, &quadIndices_);
    if (fanIndices_ != 0) glDeleteBuffers(1, &fanIndices_);
    if (clampSampler_ != 0) glDeleteSamplers(1, &clampSampler_);
    streamVao_ = quadIndices_ = fanIndices_ = clampSampler_ = 0;
}

void WorldRenderer::Draw(const FrameRecord& frame, const World& world, TextureCache& textures) {
    triangles_ = drawCalls_ = 0;
    if (frame.renders.empty()) {
        trianglesLastFrame_ = drawCallsLastFrame_ = 0;
        return;
    }
    glActiveTexture(GL_TEXTURE0);
    shader_ = nullptr;
    float lastFov = -1, lastFar = -1;
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    const int mode = world.scene.renderMode;
    glPolygonMode(GL_FRONT_AND_BACK, mode == 1 ? GL_POINT : mode == 2 ? GL_LINE : GL_FILL);
    glPointSize(2);
    skyPending_ = false;
    textures_ = &textures;
    GLint viewport[4] = {0, 0, 0, 768};
    glGetIntegerv(GL_VIEWPORT, viewport);
    viewRows_ = viewport[3];
    drewWorld_ = !frame.cleared;  // on an uncleared picture the sky must cover what is there

    for (size_t i = 0; i < frame.renders.size(); ++i) {
        const Draw3D& r = frame.renders[i];
        float fov, farPlane;
        ViewFor(frame, world, i, &fov, &farPlane);
        if (fov != lastFov || farPlane != lastFar) {
            view_ = MakeSceneView(world, fov, farPlane);
            viewFov_ = fov;
            lastFov = fov;
            lastFar = farPlane;
            ++stamp_;
        }
        switch (r.kind) {
            case Draw3D::Kind::kSky:
                // Opening a cleared picture, the sky waits until the opaque world
                // is drawn and then fills only what it left empty.
                if (skyPending_) FlushSky(world, textures);
                if (!drewWorld_) {
                    skyPending_ = true;
                    skyView_ = view_;
                } else {
                    DrawSky(world, textures, false);
                }
                break;
            case Draw3D::Kind::kTerrain:
                if (const TerrainObject* t = world.terrains.Find(r.object)) {
                    Look look;
                    look.texture = textures.Get(t->texture);
                    look.material = t->material;
                    look.keyed = textures.Transparent(t->texture);
                    if (Apply(world, look, Pass::kAll, Mat4::Identity())) {
                        const TerrainRenderer::Drawn drawn = terrain_.Draw(r.object, *t, view_, shader_->uvTransform,
                                                                           shader_->groundCells);
                        // The ground is the frame's biggest piece: sent off now, it is
                        // rasterized while the rest of the frame is set up.
                        glFlush();
                        triangles_ += drawn.triangles;
                        drawCalls_ += drawn.drawCalls;
                    }
                }
                break;
            case Draw3D::Kind::kMesh:
                if (const MeshObject* m = world.meshes.Find(r.object)) DrawMesh(world, *m, textures, Pass::kAll);
                break;
            case Draw3D::Kind::kActor:
            case Draw3D::Kind::kModelActor:
                if (const ActorObject* a = world.actors.Find(r.object)) DrawActor(world, *a, textures);
                break;
            case Draw3D::Kind::kAllMeshes:
                for (Pass pass : {Pass::kOpaque, Pass::kTranslucent})
                    world.meshes.ForEach([&](Handle, const MeshObject& m) { DrawMesh(world, m, textures, pass); });
                break;
        }
    }
    if (skyPending_) FlushSky(world, textures);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    trianglesLastFrame_ = triangles_;
    drawCallsLastFrame_ = drawCalls_;
    if (++frames_ % 300 == 0) models_.Sweep();
}

Color4 WorldRenderer::ClearColor(const FrameRecord& frame, const World& world) {
    if (!frame.renders.empty() && world.atmosphere.fogEnabled) return world.atmosphere.fogColor;
    return {0, 0, 0, 1};
}

WorldRenderer::Look WorldRenderer::LookOf(const World& world, const GroupLook& g, const MeshObject* mesh,
                                          TextureCache& textures) const {
    Look look;
    look.texture = textures.Get(g.texture);
    look.material = g.material;
    const Rgba8 c = UnpackColor(g.color);
    look.tint[0] = c.r / 255.0f;
    look.tint[1] = c.g / 255.0f;
    look.tint[2] = c.b / 255.0f;
    look.tint[3] = c.a / 255.0f;
    bool translucentMaterial = false;
    if (g.material >= 1 && static_cast<size_t>(g.material) <= world.materials.size())
        translucentMaterial = world.materials[static_cast<size_t>(g.material) - 1].diffuse.a < 1;
    look.translucent = c.a < 255 || translucentMaterial;
    look.keyed = textures.Transparent(g.texture);
    if (mesh != nullptr) {
        const MeshTransparency& t = mesh->transparency;
        look.translucent = look.translucent || t.blended;
        look.depthWrite = t.depthWrite;
        look.alphaRef = t.alphaTest ? static_cast<float>(t.alphaReference) : 0;
        look.keyed = look.keyed || t.alphaTest;
    }
    return look;
}

const SceneShader* WorldRenderer::Use(const World& world, int features) {
    SceneShader& s = shaders_[static_cast<size_t>(features)];
    if (s.program.id() == 0) {
        if (shaderFailed_[static_cast<size_t>(features)]) return nullptr;
        std::string error;
        if (!s.Build(features, &error)) {
            shaderFailed_[static_cast<size_t>(features)] = true;
            Warn("sdl-gl: a 3D shader does not build (" + error + "); what needs it is not drawn");
            return nullptr;
        }
    }
    if (shader_ != &s) glUseProgram(s.program.id());
    shader_ = &s;
    if (s.stamp != stamp_) {
        glUniformMatrix4fv(s.clip, 1, GL_TRUE, &view_.clip.m[0][0]);
        glUniformMatrix4fv(s.view, 1, GL_TRUE, &view_.view.m[0][0]);
        glUniform3f(s.eye, view_.eye.x, view_.eye.y, view_.eye.z);
        s.SetWorldLighting(world);
        s.stamp = stamp_;
    }
    return &s;
}

bool WorldRenderer::Apply(const World& world, const Look& look, Pass pass, const Mat4& placement) {
    if (Invisible(world, look.material)) return false;
    if ((pass == Pass::kOpaque && look.translucent) || (pass == Pass::kTranslucent && !look.translucent)) return false;
    // What is blended over the sky, or leaves the depth buffer empty, needs the sky first.
    if (skyPending_ && (look.translucent || !look.depthWrite)) FlushSky(world, *textures_);
    drewWorld_ = true;
    const bool lit = look.material >= 1 && static_cast<size_t>(look.material) <= world.materials.size();
    // A doubled face drawn opaque is the same drawn once; blended, it is
    // blended once with what two blends of it give.
    const bool twoBlends = look.doubled && look.translucent;
    const int features = (lit ? SceneShader::kLit : 0) | (look.keyed ? SceneShader::kKeyed : 0) |
                         (world.atmosphere.fogEnabled ? SceneShader::kFog : 0) |
                         (twoBlends ? SceneShader::kTwoBlends : 0);
    const SceneShader* shader = Use(world, features);
    if (shader == nullptr) return false;
    glBindTexture(GL_TEXTURE_2D, look.texture);
    glUniform4fv(shader->tint, 1, look.tint);
    glUniform1f(shader->alphaRef, look.alphaRef);
    if (lit) shader->SetMaterial(world, look.material);
    shader->SetPlacement(placement);
    if (twoBlends) {
        glEnable(GL_BLEND);  // the shader gives its colour times its alpha
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else if (look.translucent) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glDepthMask(look.depthWrite ? GL_TRUE : GL_FALSE);
    return true;
}

GLint WorldRenderer::Stream(const std::vector<GpuVertex>& vertices, GLuint indexBuffer) {
    glBindVertexArray(streamVao_);
    const size_t first = stream_.Write(vertices.data(), vertices.size() * sizeof(GpuVertex), sizeof(GpuVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    return static_cast<GLint>(first);
}

void WorldRenderer::DrawIndexed(uint32_t firstIndex, uint32_t count, GLint baseVertex) {
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                             reinterpret_cast<void*>(static_cast<uintptr_t>(firstIndex) * sizeof(uint32_t)), baseVertex);
    triangles_ += count / 3;
    ++drawCalls_;
}

// A cube of half-width SetSkyBoxSize round the camera, drawn behind
// everything; seen from inside, each face shows its picture upright with the
// front face ahead along +z, the up face's lower edge meeting the front face's
// top and the down face's upper edge meeting the front face's bottom.
// atFarPlane: drawn after the opaque world, on the far plane, only where the
// depth buffer is still empty; otherwise over everything already drawn.
void WorldRenderer::DrawSky(const World& world, TextureCache& textures, bool atFarPlane) {
    const AtmosphereState& a = world.atmosphere;
    if (!a.skyBoxEnabled || a.skyBoxSize <= 0) return;
    const float h = a.skyBoxSize;
    // Corners top-left, top-right, bottom-left, bottom-right per face:
    // front, back, left, right, up, down.
    const Vector faces[6][4] = {
        {{-h, h, h}, {h, h, h}, {-h, -h, h}, {h, -h, h}},
        {{h, h, -h}, {-h, h, -h}, {h, -h, -h}, {-h, -h, -h}},
        {{-h, h, -h}, {-h, h, h}, {-h, -h, -h}, {-h, -h, h}},
        {{h, h, h}, {h, h, -h}, {h, -h, h}, {h, -h, -h}},
        {{-h, h, -h}, {h, h, -h}, {-h, h, h}, {h, h, h}},
        {{-h, -h, h}, {h, -h, h}, {-h, -h, -h}, {h, -h, -h}},
    };
    if (atFarPlane) glEnable(GL_DEPTH_TEST);
    else glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    const SceneShader* shader = Use(world, 0);
    if (shader == nullptr) {
        glEnable(GL_DEPTH_TEST);
        return;
    }
    glBindSampler(0, clampSampler_);
    shader->SetPlacement(Mat4::Translation(view_.eye));
    const float white[4] = {1, 1, 1, 1};
    glUniform4fv(shader->tint, 1, white);
    glUniform1i(shader->atFarPlane, atFarPlane ? 1 : 0);
    const Vector inward{0, 0, 0};
    // Order as the quad indices want: bottom-left, bottom-right, top-left, top-right.
    scratch_.clear();
    for (int f = 0; f < 6; ++f)
        for (const GpuVertex& v : {At(faces[f][2], inward, 0, 1), At(faces[f][3], inward, 1, 1),
                                   At(faces[f][0], inward, 0, 0), At(faces[f][1], inward, 1, 0)})
            scratch_.push_back(v);
    const GLint first = Stream(scratch_, quadIndices_);
    for (int f = 0; f < 6; ++f) {
        glBindTexture(GL_TEXTURE_2D, textures.GetFullSize(a.skyBox[static_cast<size_t>(f)]));
        glDrawElementsBaseVertex(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, first + f * 4);
        triangles_ += 2;
        ++drawCalls_;
    }
    glUniform1i(shader->atFarPlane, 0);
    glBindSampler(0, 0);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
}

// The waiting sky, through the view it was asked for, leaving the draw in
// progress as it found it.
void WorldRenderer::FlushSky(const World& world, TextureCache& textures) {
    skyPending_ = false;
    GLint vao = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
    std::swap(view_, skyView_);
    ++stamp_;
    DrawSky(world, textures, true);
    std::swap(view_, skyView_);
    ++stamp_;
    glBindVertexArray(static_cast<GLuint>(vao));
}

void WorldRenderer::DrawMesh(const World& world, const MeshObject& m, TextureCache& textures, Pass pass) {
    if (m.billboard) {
        DrawBillboard(world, m, textures, pass);
        return;
    }
    if (m.model->groups.empty()) return;
    const ModelBuffers& buffers = models_.Get(m.model);
    const Mat4 placement = m.transform.Matrix();
    Box seen;
    seen.AddCarried(buffers.bounds.all, placement);
    if (!seen.empty && !view_.SeesBox(seen.low, seen.high)) return;
    glBindVertexArray(buffers.vao);
    // Neighbouring pieces that look alike go down as one draw, in the same
    // order: a fence of hundreds of quads is one call, not hundreds.
    const std::vector<GroupPiece>& pieces = buffers.pieces;
    for (size_t p = 0, next = 0; p < pieces.size(); p = next) {
        const GroupPiece& piece = pieces[p];
        uint32_t count = piece.count;
        for (next = p + 1; next < pieces.size() && pieces[next].group < m.looks.size() &&
                           pieces[next].doubled == piece.doubled &&
                           SameLook(m.looks[pieces[next].group], m.looks[piece.group]) &&
                           pieces[next].firstIndex == piece.firstIndex + count;
             ++next)
            count += pieces[next].count;
        if (piece.group >= m.looks.size()) break;
        if (count == 0) continue;
        Look look = LookOf(world, m.looks[piece.group], &m, textures);
        look.doubled = piece.doubled;
        if (!Apply(world, look, pass, placement)) continue;
        DrawIndexed(piece.firstIndex, count);
        // Each triangle of a doubled piece is two faces of the model.
        if (piece.doubled) triangles_ += count / 3;
    }
}

void WorldRenderer::DrawBillboard(const World& world, const MeshObject& m, TextureCache& textures, Pass pass) {
    if (m.looks.empty()) return;
    const Look look = LookOf(world, m.looks[0], &m, textures);
    if (!Apply(world, look, pass, Mat4::Identity())) return;
    const std::array<Vector, 4> c = world.BillboardCorners(m);
    Vector facing = Normalized(Cross(c[1] - c[0], c[2] - c[0]));
    if (Dot(facing, world.camera.position - c[0]) < 0) facing = facing * -1.0f;
    const float u0 = m.billboardMirror.leftRight ? 1.0f : 0.0f, u1 = 1.0f - u0;
    const float vTop = m.billboardMirror.upsideDown ? 1.0f : 0.0f, vBottom = 1.0f - vTop;
    if (const std::vector<CutPoint>* outline = CutOutlineFor(world, m, look, c, facing, textures)) {
        // The billboard is a parallelogram: one map from texture to world
        // serves every point of it, so the cut draws exactly what the whole did.
        scratch_.clear();
        for (const CutPoint& p : *outline) {
            const float s = (p.u - u0) / (u1 - u0), t = (p.v - vBottom) / (vTop - vBottom);
            scratch_.push_back(At(c[0] + (c[1] - c[0]) * s + (c[2] - c[0]) * t, facing, p.u, p.v));
        }
        DrawIndexed(0, static_cast<uint32_t>(scratch_.size() - 2) * 3, Stream(scratch_, fanIndices_));
        return;
    }
    scratch_ = {At(c[0], facing, u0, vBottom), At(c[1], facing, u1, vBottom), At(c[2], facing, u0, vTop),
                At(c[3], facing, u1, vTop)};
    DrawIndexed(0, 6, Stream(scratch_, quadIndices_));
}

// The outline an alpha-tested billboard can be cut to as it is seen now, or
// nothing when it must be drawn whole.
const std::vector<CutPoint>* WorldRenderer::CutOutlineFor(const World& world, const MeshObject& m, const Look& look,
                                                          const std::array<Vector, 4>& corners, Vector facing,
                                                          TextureCache& textures) {
    if (!look.keyed || look.alphaRef < 128 || look.tint[3] > 1) return nullptr;
    if (look.material >= 1 && static_cast<size_t>(look.material) <= world.materials.size() &&
        world.materials[static_cast<size_t>(look.material) - 1].diffuse.a > 1)
        return nullptr;  // that would lift texels over the test
    const CutOutlines* cut = textures.Outlines(m.looks[0].texture);
    if (cut == nullptr) return nullptr;
    float farthest = 0, cosine = 1;
    for (const Vector& corner : corners) {
        const Vector ray = corner - view_.eye;
        const float distance = Length(ray);
        farthest = std::max(farthest, distance);
        if (distance > 0) cosine = std::min(cosine, std::fabs(Dot(facing, ray)) / distance);
    }
    const int level = CoarsestLevel(cut->width, cut->height, Length(corners[1] - corners[0]),
                                    Length(corners[2] - corners[0]), farthest, cosine, viewFov_, viewRows_);
    const auto& outline = cut->byCoarsest[std::min(static_cast<size_t>(level), cut->byCoarsest.size() - 1)];
    return outline.size() >= 3 && outline.size() <= kFanCorners ? &outline : nullptr;
}

// Skinned on the CPU with the very pose GetBonePosition and CollideSegment
// use, so what is hit is what is seen.
void WorldRenderer::DrawActor(const World& world, const ActorObject& a, TextureCache& textures) {
    if (a.model->groups.empty() || a.opacity <= 0) return;
    const ModelBuffers& buffers = models_.Get(a.model);
    const Mat4 placement = a.transform.Matrix();
    const bool skinned = !a.model->bones.empty();
    // The pose and skin arrays are kept from actor to actor: no allocation a frame.
    std::vector<Mat4>& skin = skin_;
    skin.clear();
    if (skinned) {
        ComputeBonePose(*a.model, a.animation, a.frame, a.controllers, &pose_);
        skin.resize(pose_.size());
        for (size_t b = 0; b < pose_.size() && b < a.model->bones.size(); ++b)
            skin[b] = pose_[b] * a.model->bones[b].inverseBind;
    }
    // Out of view, an actor is neither skinned nor drawn.
    Box pose = skinned ? buffers.bounds.unskinned : buffers.bounds.all, seen;
    for (size_t b = 0; skinned && b < skin.size() && b < buffers.bounds.perBone.size(); ++b)
        pose.AddCarried(buffers.bounds.perBone[b], skin[b]);
    seen.AddCarried(pose, placement);
    if (!seen.empty && !view_.SeesBox(seen.low, seen.high)) return;
    if (skinned) {
        scratch_.clear();
        scratch_.reserve(buffers.vertexCount);
        for (const MeshGroup& g : a.model->groups)
            for (const Vertex& v : g.vertices) {
                const Vector p = SkinnedPosition(v, skin);
                Vector n{0, 0, 0};
                for (size_t k = 0; k < 4; ++k)
                    if (v.weights[k] > 0 && v.bones[k] < skin.size())
                        n = n + skin[v.bones[k]].TransformDirection(v.normal) * v.weights[k];
                if (Length(n) <= 0) n = v.normal;
                n = Normalized(n);
                scratch_.push_back(At(p, n, v.u, v.v));
            }
    }
    const GLint baseVertex = skinned ? Stream(scratch_, buffers.indices) : 0;
    if (!skinned) glBindVertexArray(buffers.vao);
    enum class Layer { kWhole, kDepth, kSeenThrough };
    auto drawGroups = [&](Layer layer) {
        for (size_t g = 0; g < buffers.groups.size() && g < a.looks.size(); ++g) {
            if (buffers.groups[g].count == 0 || !World::GroupShown(a, a.model->groups[g])) continue;
            Look look = LookOf(world, a.looks[g], nullptr, textures);
            if (layer == Layer::kDepth) look.translucent = false;
            if (layer == Layer::kSeenThrough) {
                look.translucent = true;
                look.depthWrite = false;
                look.tint[3] *= a.opacity;
            }
            if (!Apply(world, look, Pass::kAll, placement)) continue;
            DrawIndexed(buffers.groups[g].firstIndex, buffers.groups[g].count, baseVertex);
        }
    };
    if (a.opacity >= 1) {
        drawGroups(Layer::kWhole);
        return;
    }
    // A model seen through shows its nearest surface only: its depth goes
    // down first, then its colours are blended where that depth is. The sky
    // must be there before, or the depth would keep it from behind the model.
    if (skyPending_) FlushSky(world, textures);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawGroups(Layer::kDepth);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    drawGroups(Layer::kSeenThrough);
}

}  // namespace eng::sdlgl
