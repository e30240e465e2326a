// Meshes: static geometry of the level, loaded or built from quads, and
// billboards.
#include "engine.h"
#include "object_checks.h"
#include "segment_tests.h"
#include "world.h"

namespace eng {
namespace {

MeshObject& Get(Handle h, const char* operation) { return TheWorld().meshes.Get(h, operation); }

std::string Describe(const MeshObject& m) {
    std::string what = "mesh \"" + m.name + "\"";
    if (!m.file.empty()) what += " (" + m.file + ")";
    return what;
}

// The bone weights keep their zero defaults, so a vertex made here counts as not skinned and
// SkinnedPosition returns its position as placed.
Vertex At(Vector p, Vector normal, float u, float v) {
    Vertex vx;
    vx.position = p;
    vx.normal = normal;
    vx.u = u;
    vx.v = v;
    return vx;
}

// A quad as two triangles (a, b, c) and (c, b, d) in a group of its own.
void AddQuadGroup(Handle h, const char* operation, int texture, const Vertex& a, const Vertex& b,
                  const Vertex& c, const Vertex& d) {
    CheckTextureIndex(texture, operation);
    MeshObject& m = Get(h, operation);
    // Loads of one unchanged file share a model, so the group goes into one this mesh may change;
    // added to the shared model, the quad would turn up in other meshes too.
    ModelData& model = OwnModel(&m.model);
    int group = model.AddGroup("quad", texture);
    model.AddTriangle(group, a, b, c);
    model.AddTriangle(group, c, b, d);
    // Looks and groups must grow together, in the same order: the new last group gets the new last
    // look, and the setters below pass both lists to ForEachLook.
    m.looks.push_back({texture, 0, -1});
}

}  // namespace
}  // namespace eng

using eng::TheWorld;

bool Mesh::Exists() const { return TheWorld().meshes.Find(h_) != nullptr; }

void Mesh::LoadXFile(const std::string& file) {
    eng::Get(h_, "Mesh.LoadXFile");
    std::shared_ptr<const eng::ModelData> model = eng::LoadModelFile(file, "Mesh.LoadXFile");
    eng::MeshObject& m = eng::Get(h_, "Mesh.LoadXFile");
    // Taken before the move below empties the pointer. Textures, materials and colours set before
    // the load are replaced, while the transform and the collision flag are not touched here.
    m.looks = eng::LooksOf(*model);
    m.model = std::move(model);
    m.file = file;
    eng::PrepareSegmentTests(m);
}

Mesh Mesh::Duplicate(const std::string& name) const {
    const eng::MeshObject& m = eng::Get(h_, "Mesh.Duplicate");
    // Copies placement, looks and flags. The geometry is held by pointer, so original and copy can
    // use one model until AddQuadGroup asks OwnModel for one to change.
    auto copy = std::make_unique<eng::MeshObject>(m);
    if (!name.empty()) copy->name = name;
    return Mesh(TheWorld().meshes.Add(std::move(copy)));
}

void Mesh::Destroy() { TheWorld().meshes.Remove(h_, "Mesh.Destroy"); }

void Mesh::Render() {
    const eng::MeshObject& m = eng::Get(h_, "Mesh.Render");
    TheWorld().CheckSingle(eng::Single::kScene, "Mesh.Render");
    eng::RecordRender(eng::Draw3D::Kind::kMesh, h_, m.name.empty() ? m.file : m.name);
    // A billboard counts as two triangles whatever its model holds; a mesh of three quads adds 6.
    TheWorld().trianglesThisFrame += m.billboard ? 2 : m.model->TriangleCount();
}

// The texture runs from a (u 0, v 0) to c along u and to b along v, so a
// quad whose a-b edge goes up shows the picture upright with repeatV < 0.
void Mesh::AddQuad(int texture, Vector a, Vector b, Vector c, Vector d, float repeatU, float repeatV) {
    // Only a, b and c set the normal, and d shares it. With a (0,0,0), b (0,1,0) and c (1,0,0) it
    // is (0,0,-1), and swapping b and c would turn it round. Corners in one line give a zero
    // normal.
    Vector normal = eng::Normalized(eng::Cross(b - a, c - a));
    eng::AddQuadGroup(h_, "Mesh.AddQuad", texture, eng::At(a, normal, 0, 0), eng::At(b, normal, 0, repeatV),
                      eng::At(c, normal, repeatU, 0), eng::At(d, normal, repeatU, repeatV));
}

// Upright with positive repeats: v is 0 along the top edge.
void Mesh::AddWall(int texture, float x1, float z1, float x2, float z2, float height, float bottom,
                   float repeatU, float repeatV) {
    Vector a{x1, bottom, z1}, b{x1, bottom + height, z1}, c{x2, bottom, z2}, d{x2, bottom + height, z2};
    // For a positive height this is (z2 - z1, 0, x1 - x2) at unit length: a wall from x 0 to x 4
    // at constant z faces -z, and swapping its ends makes it face +z.
    Vector normal = eng::Normalized(eng::Cross(b - a, c - a));
    eng::AddQuadGroup(h_, "Mesh.AddWall", texture, eng::At(a, normal, 0, repeatV), eng::At(b, normal, 0, 0),
                      eng::At(c, normal, repeatU, repeatV), eng::At(d, normal, repeatU, 0));
}

void Mesh::AddFloor(int texture, float x1, float z1, float x2, float z2, float altitude, float repeatU,
                    float repeatV) {
    // Fixed, not computed from the corners: the normal is up for any corner order, while the
    // triangles wind to match it only if x2 - x1 and z2 - z1 have the same sign.
    Vector up{0, 1, 0};
    eng::AddQuadGroup(h_, "Mesh.AddFloor", texture, eng::At({x1, altitude, z1}, up, 0, 0),
                      eng::At({x1, altitude, z2}, up, 0, repeatV), eng::At({x2, altitude, z1}, up, repeatU, 0),
                      eng::At({x2, altitude, z2}, up, repeatU, repeatV));
}

void Mesh::SetPosition(float x, float y, float z) { eng::Get(h_, "Mesh.SetPosition").transform.position = {x, y, z}; }
void Mesh::SetRotation(float x, float y, float z) { eng::Get(h_, "Mesh.SetRotation").transform.rotation = {x, y, z}; }
void Mesh::SetScale(float x, float y, float z) { eng::Get(h_, "Mesh.SetScale").transform.scale = {x, y, z}; }

void Mesh::SetTexture(int texture, int group) {
    eng::MeshObject& m = eng::Get(h_, "Mesh.SetTexture");
    eng::CheckTextureIndex(texture, "Mesh.SetTexture");
    // The change goes to this mesh's looks, not to the groups of the model, so other meshes
    // sharing that model keep their textures.
    eng::ForEachLook(m.looks, *m.model, group, "Mesh.SetTexture", [&] { return eng::Describe(m); },
                     [&](eng::GroupLook& look) { look.texture = texture; });
}

void Mesh::SetMaterial(int material, int group) {
    eng::MeshObject& m = eng::Get(h_, "Mesh.SetMaterial");
    eng::CheckMaterialIndex(material, "Mesh.SetMaterial");
    eng::ForEachLook(m.looks, *m.model, group, "Mesh.SetMaterial", [&] { return eng::Describe(m); },
                     [&](eng::GroupLook& look) { look.material = material; });
}

void Mesh::SetColor(int32_t color, int group) {
    eng::MeshObject& m = eng::Get(h_, "Mesh.SetColor");
    eng::ForEachLook(m.looks, *m.model, group, "Mesh.SetColor", [&] { return eng::Describe(m); },
                     [&](eng::GroupLook& look) { look.color = color; });
}

void Mesh::SetTransparency(const MeshTransparency& transparency) {
    eng::Get(h_, "Mesh.SetTransparency").transparency = transparency;
}

void Mesh::SetBillboardMirror(BillboardMirror mirror) {
    eng::Get(h_, "Mesh.SetBillboardMirror").billboardMirror = mirror;
}

void Mesh::EnableCollision(bool enable) { eng::Get(h_, "Mesh.EnableCollision").collision = enable; }

// Modes 1 and 3 are both the exact triangle test.
bool Mesh::CollideSegment(Vector start, Vector end, int, Vector* impact) const {
    const eng::MeshObject& m = eng::Get(h_, "Mesh.CollideSegment");
    // With collision off, *impact is left as the caller had it.
    if (!m.collision) return false;
    return eng::MeshSegmentHit(m, start, end, impact);
}

Vector Mesh::GetPosition() const { return eng::Get(h_, "Mesh.GetPosition").transform.position; }
