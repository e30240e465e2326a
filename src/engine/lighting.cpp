// Materials, lights and the atmosphere: state the renderer draws with.
#include "engine.h"
#include "names.h"
#include "texture_store.h"
#include "world.h"

using eng::TheWorld;

namespace eng {
// The answer is the position counted from 1, so the first material is 1 and 0 is left to mean that
// none has the name. With several matches the earliest wins.
int FindMaterial(const std::string& name) {
    const auto& materials = TheWorld().materials;
    for (size_t i = 0; i < materials.size(); ++i)
        if (SameName(materials[i].name, name)) return static_cast<int>(i) + 1;
    return 0;
}

namespace {
// Turns a number given out by CreateMaterial back into the material itself. The setters use the
// reference at once and don't hold it across CreateMaterial, which grows the list.
MaterialState& GetMaterial(int material, const char* operation) {
    TheWorld().CheckSingle(Single::kMaterialFactory, operation);
    auto& materials = TheWorld().materials;
    // Zero needs the first test: it would pass the size test and then index one before the start.
    // With 3 materials only 1 to 3 get through.
    if (material < 1 || static_cast<size_t>(material) > materials.size())
        Fatal(std::string(operation) + ": there is no material " + std::to_string(material));
    return materials[static_cast<size_t>(material) - 1];
}

// The counterpart of GetMaterial for lights. A light that is switched off keeps its place and
// number, so it can still be read and changed.
LightState& GetLight(int index, const char* operation) {
    TheWorld().CheckSingle(Single::kLightEngine, operation);
    auto& lights = TheWorld().lights;
    if (index < 1 || static_cast<size_t>(index) > lights.size())
        Fatal(std::string(operation) + ": there is no light " + std::to_string(index));
    return lights[static_cast<size_t>(index) - 1];
}

void CheckAtmosphere(const char* operation) { TheWorld().CheckSingle(Single::kAtmosphere, operation); }
}  // namespace
}  // namespace eng

// A name made again gives the material already made under it.
int MaterialFactory::CreateMaterial(const std::string& name) {
    TheWorld().CheckSingle(eng::Single::kMaterialFactory, "MaterialFactory.CreateMaterial");
    int existing = eng::FindMaterial(name);
    if (existing > 0) return existing;
    // Only the name is filled in; the colours stay at the MaterialState defaults until the setters
    // below change them.
    eng::MaterialState m;
    m.name = name;
    TheWorld().materials.push_back(m);
    return static_cast<int>(TheWorld().materials.size());
}

void MaterialFactory::SetAmbient(int material, float r, float g, float b, float a) {
    eng::GetMaterial(material, "MaterialFactory.SetAmbient").ambient = {r, g, b, a};
}
void MaterialFactory::SetDiffuse(int material, float r, float g, float b, float a) {
    eng::GetMaterial(material, "MaterialFactory.SetDiffuse").diffuse = {r, g, b, a};
}
void MaterialFactory::SetEmissive(int material, float r, float g, float b, float a) {
    eng::GetMaterial(material, "MaterialFactory.SetEmissive").emissive = {r, g, b, a};
}
void MaterialFactory::Release() { TheWorld().Release(eng::Single::kMaterialFactory); }

int LightEngine::CreateLight(const LightDescription& light) {
    TheWorld().CheckSingle(eng::Single::kLightEngine, "LightEngine.CreateLight");
    // A new light starts enabled. No search comes first as with materials, so the same description
    // given twice makes two lights.
    TheWorld().lights.push_back({light, true});
    return static_cast<int>(TheWorld().lights.size());
}
void LightEngine::SetLight(int index, const LightDescription& light) {
    // Replaces the description alone: a disabled light stays disabled.
    eng::GetLight(index, "LightEngine.SetLight").light = light;
}
void LightEngine::EnableLight(int index, bool enable) { eng::GetLight(index, "LightEngine.EnableLight").enabled = enable; }
LightDescription LightEngine::GetLight(int index) const { return eng::GetLight(index, "LightEngine.GetLight").light; }
bool LightEngine::IsLightEnabled(int index) const { return eng::GetLight(index, "LightEngine.IsLightEnabled").enabled; }
void LightEngine::Release() { TheWorld().Release(eng::Single::kLightEngine); }

void Atmosphere::SetSkyBoxTextures(int front, int back, int left, int right, int up, int down) {
    eng::CheckAtmosphere("Atmosphere.SetSkyBoxTextures");
    // All six numbers are checked before any is stored. Zero passes as well as the count itself:
    // with 10 textures, 0 to 10 are accepted.
    for (int t : {front, back, left, right, up, down})
        if (t < 0 || t > eng::TextureCount())
            eng::Fatal("Atmosphere.SetSkyBoxTextures: there is no texture " + std::to_string(t));
    TheWorld().atmosphere.skyBox = {front, back, left, right, up, down};
}
void Atmosphere::SetSkyBoxSize(float size) {
    eng::CheckAtmosphere("Atmosphere.SetSkyBoxSize");
    TheWorld().atmosphere.skyBoxSize = size;
}
void Atmosphere::EnableSkyBox(bool enable) {
    eng::CheckAtmosphere("Atmosphere.EnableSkyBox");
    TheWorld().atmosphere.skyBoxEnabled = enable;
}
void Atmosphere::EnableFog(bool enable) {
    eng::CheckAtmosphere("Atmosphere.EnableFog");
    TheWorld().atmosphere.fogEnabled = enable;
}
// The three values are stored as given, with no check that the start lies before the end.
void Atmosphere::SetFogRange(float start, float end, float density) {
    eng::CheckAtmosphere("Atmosphere.SetFogRange");
    auto& a = TheWorld().atmosphere;
    a.fogStart = start;
    a.fogEnd = end;
    a.fogDensity = density;
}
void Atmosphere::SetFogMode(int mode, int type) {
    eng::CheckAtmosphere("Atmosphere.SetFogMode");
    TheWorld().atmosphere.fogMode = mode;
    TheWorld().atmosphere.fogType = type;
}
void Atmosphere::SetFogColor(float r, float g, float b, float a) {
    eng::CheckAtmosphere("Atmosphere.SetFogColor");
    TheWorld().atmosphere.fogColor = {r, g, b, a};
}
void Atmosphere::Render() {
    eng::CheckAtmosphere("Atmosphere.Render");
    // Only the kind of draw and its label are handed over; the sky's textures and size stay in the
    // atmosphere state.
    eng::RecordRender(eng::Draw3D::Kind::kSky, {}, "sky");
}
void Atmosphere::Release() { TheWorld().Release(eng::Single::kAtmosphere); }
