// The scene: making meshes and billboards, and the view settings.
#include "engine.h"
#include "object_checks.h"
#include "world.h"

using eng::TheWorld;

// The mesh gets an empty model of its own at once, because RenderAllMeshes calls TriangleCount
// through `model` without testing it for null.
Mesh Scene::CreateMesh(const std::string& name) {
    TheWorld().CheckSingle(eng::Single::kScene, "Scene.CreateMesh");
    auto mesh = std::make_unique<eng::MeshObject>();
    mesh->name = name;
    mesh->model = std::make_shared<eng::ModelData>();
    return Mesh(TheWorld().meshes.Add(std::move(mesh)));
}

// Builds a two-triangle model for one upright picture. The texture index is checked before
// anything is made or added to the world.
Mesh Scene::CreateBillboard(const BillboardDesc& billboard) {
    TheWorld().CheckSingle(eng::Single::kScene, "Scene.CreateBillboard");
    eng::CheckTextureIndex(billboard.texture, "Scene.CreateBillboard");
    const float width = billboard.width, height = billboard.height;
    auto mesh = std::make_unique<eng::MeshObject>();
    mesh->name = billboard.name;
    mesh->billboard = true;
    mesh->billboardFacing = billboard.facing;
    mesh->billboardWidth = width;
    mesh->billboardHeight = height;
    mesh->transform.position = billboard.position;
    // The group carries the look; the corners follow the camera (World::BillboardCorners).
    auto model = std::make_shared<eng::ModelData>();
    int group = model->AddGroup("billboard", billboard.texture);
    auto corner = [](float cx, float cy, float u, float v) {
        eng::Vertex vx;
        vx.position = {cx, cy, 0};
        vx.normal = {0, 0, -1};
        vx.u = u;
        vx.v = v;
        return vx;
    };
    // The origin is the middle of the bottom edge, so the billboard stands on its position: width
    // 4 and height 6 give x from -2 to 2 and y from 0 to 6. v is 1 at the foot and 0 at the top,
    // since v = 0 is the picture's top row.
    eng::Vertex bl = corner(-width / 2, 0, 0, 1), br = corner(width / 2, 0, 1, 1);
    eng::Vertex tl = corner(-width / 2, height, 0, 0), tr = corner(width / 2, height, 1, 0);
    // Both triangles share the edge from br to tl and turn the same way, so they face the same
    // side.
    model->AddTriangle(group, bl, br, tl);
    model->AddTriangle(group, tl, br, tr);
    // The looks are taken from the model first: the move on the next line leaves the local pointer
    // empty.
    mesh->looks = eng::LooksOf(*model);
    mesh->model = std::move(model);
    return Mesh(TheWorld().meshes.Add(std::move(mesh)));
}

// Records a single draw for the whole scene; the loop only counts. A billboard and a mesh of 100
// triangles add 102, and a second call in the same frame adds them again.
void Scene::RenderAllMeshes() {
    TheWorld().CheckSingle(eng::Single::kScene, "Scene.RenderAllMeshes");
    eng::RecordRender(eng::Draw3D::Kind::kAllMeshes, {}, "all meshes");
    TheWorld().meshes.ForEach([](eng::Handle, const eng::MeshObject& m) {
        TheWorld().trianglesThisFrame += m.billboard ? 2 : m.model->TriangleCount();
    });
}

void Scene::SetAmbientLight(float r, float g, float b) {
    TheWorld().CheckSingle(eng::Single::kScene, "Scene.SetAmbientLight");
    TheWorld().scene.ambient = {r, g, b, 1};
}

void Scene::SetRenderMode(int mode) {
    TheWorld().CheckSingle(eng::Single::kScene, "Scene.SetRenderMode");
    TheWorld().scene.renderMode = mode;
}

// A far plane of 0 (the game sets one before the draw distance is known)
// keeps the previous one.
void Scene::SetViewFrustum(float fovDegrees, float farPlane) {
    TheWorld().CheckSingle(eng::Single::kScene, "Scene.SetViewFrustum");
    eng::SceneState& s = TheWorld().scene;
    std::vector<eng::ViewChange>& views = eng::CurrentFrame().views;
    // The first change in a frame also stores the view from before it, at render 0, so that
    // renders already recorded keep their old field and far plane.
    if (views.empty()) views.push_back({0, s.fovDegrees, s.farPlane});  // the view so far
    // Each value is judged alone: a field of 200 is ignored while a good far plane in the same
    // call is still taken.
    if (fovDegrees > 0 && fovDegrees < 180) s.fovDegrees = fovDegrees;
    if (farPlane > s.nearPlane) s.farPlane = farPlane;
    // The count of renders so far is the index of the next one: after three renders the entry says
    // 3, and the new view starts with the fourth.
    views.push_back({eng::CurrentFrame().renders.size(), s.fovDegrees, s.farPlane});
}

// Gives the figure kept for the last frame, not the sum RenderAllMeshes is still adding to.
int32_t Scene::GetTriangleCount() const {
    TheWorld().CheckSingle(eng::Single::kScene, "Scene.GetTriangleCount");
    return static_cast<int32_t>(TheWorld().trianglesLastFrame);
}

void Scene::Release() { TheWorld().Release(eng::Single::kScene); }
