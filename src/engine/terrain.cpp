// The terrain: a grid of height samples. Sample (i, j) stands at
// x = i * scale.x, z = j * scale.z with height h(i, j) * scale.y. Each grid
// cell is two triangles split along the diagonal from (i, j) to (i+1, j+1):
// with fx, fz the position inside the cell (0..1),
//   fx >= fz: h = h00 + fx (h10 - h00) + fz (h11 - h10)
//   fx <  fz: h = h00 + fz (h01 - h00) + fx (h11 - h01)
// so GetHeight is exactly the surface that segments and picks hit. Outside
// the grid GetHeight gives the height at the nearest edge point; segments
// and picks find no ground there.
#include <algorithm>
#include <cmath>

#include "engine.h"
#include "object_checks.h"
#include "world.h"

namespace eng {
namespace {

TerrainObject& Get(Handle h, const char* operation) { return TheWorld().terrains.Get(h, operation); }

float Sample(const TerrainObject& t, int i, int j) {
    return t.map.heights[static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(t.map.width)] *
           t.scale.y;
}

bool HasGrid(const TerrainObject& t) { return t.map.width >= 2 && t.map.depth >= 2 && t.scale.x > 0 && t.scale.z > 0; }

float HeightAt(const TerrainObject& t, float x, float z) {
    if (!HasGrid(t)) return 0;
    double gx = std::clamp(static_cast<double>(x) / t.scale.x, 0.0, static_cast<double>(t.map.width - 1));
    double gz = std::clamp(static_cast<double>(z) / t.scale.z, 0.0, static_cast<double>(t.map.depth - 1));
    // A place that is not a number (a caller's arithmetic gone wrong) asks
    // for no sample outside the grid: it answers the first corner's height.
    if (!(gx >= 0)) gx = 0;
    if (!(gz >= 0)) gz = 0;
    int i = std::min(static_cast<int>(gx), t.map.width - 2);
    int j = std::min(static_cast<int>(gz), t.map.depth - 2);
    double fx = gx - i, fz = gz - j;
    double h00 = Sample(t, i, j), h10 = Sample(t, i + 1, j), h01 = Sample(t, i, j + 1), h11 = Sample(t, i + 1, j + 1);
    double h = fx >= fz ? h00 + fx * (h10 - h00) + fz * (h11 - h10) : h00 + fz * (h01 - h00) + fx * (h11 - h01);
    return static_cast<float>(h);
}

Vector Corner(const TerrainObject& t, int i, int j) { return {i * t.scale.x, Sample(t, i, j), j * t.scale.z}; }

// First crossing of the segment with the cell's two triangles.
bool HitCell(const TerrainObject& t, int i, int j, Vector from, Vector to, float* best) {
    Vector c00 = Corner(t, i, j), c10 = Corner(t, i + 1, j), c01 = Corner(t, i, j + 1), c11 = Corner(t, i + 1, j + 1);
    bool hit = false;
    float s;
    if (SegmentHitsTriangle(from, to, c00, c10, c11, &s) && s < *best) *best = s, hit = true;
    if (SegmentHitsTriangle(from, to, c00, c11, c01, &s) && s < *best) *best = s, hit = true;
    return hit;
}

// Walks the cells under the segment in order along it.
bool FirstHit(const TerrainObject& t, Vector from, Vector to, Vector* point) {
    if (!HasGrid(t)) return false;
    const float ends = from.x + from.z + to.x + to.z;
    if (!(ends - ends == 0)) return false;  // an end that is not a number meets nothing
    double x0 = from.x / t.scale.x, z0 = from.z / t.scale.z;
    double dx = to.x / t.scale.x - x0, dz = to.z / t.scale.z - z0;
    double maxX = t.map.width - 1, maxZ = t.map.depth - 1;
    double tEnter = 0, tExit = 1;
    auto clip = [&](double p, double d, double hi) {
        if (std::fabs(d) < 1e-12) return p >= 0 && p <= hi;
        double a = (0 - p) / d, b = (hi - p) / d;
        if (a > b) std::swap(a, b);
        tEnter = std::max(tEnter, a);
        tExit = std::min(tExit, b);
        return tEnter <= tExit;
    };
    if (!clip(x0, dx, maxX) || !clip(z0, dz, maxZ)) return false;
    auto cellOf = [](double p, int cells) { return std::clamp(static_cast<int>(std::floor(p)), 0, cells - 1); };
    double tMid = tEnter;
    int i = cellOf(x0 + dx * tMid, t.map.width - 1), j = cellOf(z0 + dz * tMid, t.map.depth - 1);
    int stepI = dx > 0 ? 1 : -1, stepJ = dz > 0 ? 1 : -1;
    auto nextCrossing = [](double p, double d, int cell, int step) {
        if (std::fabs(d) < 1e-12) return 1e300;
        double boundary = step > 0 ? cell + 1 : cell;
        return (boundary - p) / d;
    };
    double tNextI = nextCrossing(x0, dx, i, stepI), tNextJ = nextCrossing(z0, dz, j, stepJ);
    float best = 2;
    int guard = t.map.width + t.map.depth + 4;
    while (guard-- > 0) {
        if (HitCell(t, i, j, from, to, &best)) {
            *point = from + (to - from) * best;
            return true;
        }
        if (std::min(tNextI, tNextJ) > tExit) break;
        if (tNextI < tNextJ) {
            i += stepI;
            tNextI = nextCrossing(x0, dx, i, stepI);
        } else {
            j += stepJ;
            tNextJ = nextCrossing(z0, dz, j, stepJ);
        }
        if (i < 0 || j < 0 || i > t.map.width - 2 || j > t.map.depth - 2) break;
    }
    return false;
}

float Incline(const TerrainObject& t, float x1, float z1, float x2, float z2) {
    float run = std::hypot(x2 - x1, z2 - z1);
    if (run <= 0) return 0;
    return std::atan((HeightAt(t, x2, z2) - HeightAt(t, x1, z1)) / run);
}

}  // namespace
}  // namespace eng

using eng::TheWorld;

Terrain Terrain::Create() {
    Terrain t;
    t.h_ = TheWorld().terrains.Add(std::make_unique<eng::TerrainObject>());
    return t;
}

bool Terrain::Exists() const { return TheWorld().terrains.Find(h_) != nullptr; }
void Terrain::Destroy() { TheWorld().terrains.Remove(h_, "Terrain.Destroy"); }

void Terrain::LoadHeightMap(const std::string& file) {
    eng::Get(h_, "Terrain.LoadHeightMap");
    eng::HeightMapData map = eng::LoadHeightMapFile(file, "Terrain.LoadHeightMap");
    eng::TerrainObject& t = eng::Get(h_, "Terrain.LoadHeightMap");
    t.map = std::move(map);
    t.file = file;
}

bool Terrain::Contains(float x, float z) const {
    const eng::TerrainObject& t = eng::Get(h_, "Terrain.Contains");
    if (!eng::HasGrid(t)) return false;
    return x >= 0 && z >= 0 && x <= static_cast<float>(t.map.width - 1) * t.scale.x &&
           z <= static_cast<float>(t.map.depth - 1) * t.scale.z;
}

void Terrain::SetScale(float x, float y, float z) { eng::Get(h_, "Terrain.SetScale").scale = {x, y, z}; }

void Terrain::SetTexture(int texture) {
    eng::TerrainObject& t = eng::Get(h_, "Terrain.SetTexture");
    eng::CheckTextureIndex(texture, "Terrain.SetTexture");
    t.texture = texture;
}

void Terrain::SetTextureScale(float u, float v) {
    eng::TerrainObject& t = eng::Get(h_, "Terrain.SetTextureScale");
    t.textureScaleU = u;
    t.textureScaleV = v;
}

void Terrain::SetMaterial(int material) {
    eng::TerrainObject& t = eng::Get(h_, "Terrain.SetMaterial");
    eng::CheckMaterialIndex(material, "Terrain.SetMaterial");
    t.material = material;
}

void Terrain::Render() {
    const eng::TerrainObject& t = eng::Get(h_, "Terrain.Render");
    TheWorld().CheckSingle(eng::Single::kScene, "Terrain.Render");
    eng::RecordRender(eng::Draw3D::Kind::kTerrain, h_, t.file);
    if (t.map.width >= 2 && t.map.depth >= 2)
        TheWorld().trianglesThisFrame += 2 * static_cast<int64_t>(t.map.width - 1) * (t.map.depth - 1);
}

float Terrain::GetHeight(float x, float z) const { return eng::HeightAt(eng::Get(h_, "Terrain.GetHeight"), x, z); }

float Terrain::GetSlope(float x1, float z1, float x2, float z2) const {
    return eng::Incline(eng::Get(h_, "Terrain.GetSlope"), x1, z1, x2, z2);
}

float Terrain::GetSlopeAngle(float x1, float z1, float x2, float z2) const {
    return eng::Incline(eng::Get(h_, "Terrain.GetSlopeAngle"), x1, z1, x2, z2);
}

CollisionResult Terrain::Collide(Vector from, Vector to) const {
    const eng::TerrainObject& t = eng::Get(h_, "Terrain.Collide");
    Vector point;
    if (eng::FirstHit(t, from, to, &point)) return CollisionResult(true, point);
    return CollisionResult(false, Vector{});
}

// A pick that sees only sky reports no collision and the far end of the
// view ray as its point.
CollisionResult Terrain::PickAtScreen(float x, float y) const {
    const eng::TerrainObject& t = eng::Get(h_, "Terrain.PickAtScreen");
    Vector origin, direction;
    TheWorld().ScreenRay(x, y, &origin, &direction);
    Vector end = origin + direction * TheWorld().scene.farPlane;
    Vector point;
    if (eng::FirstHit(t, origin, end, &point)) return CollisionResult(true, point);
    return CollisionResult(false, end);
}
