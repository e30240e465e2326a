#include <filesystem>
#include <unordered_map>

#include "engine.h"
#include "texture_registry.h"
#include "names.h"
#include "world.h"

namespace eng {

namespace {
struct TextureTable {
    std::vector<TextureData> pictures;  // index - 1
};
TextureTable& Table() {
    static TextureTable table;
    return table;
}
}  // namespace

const TextureData* GetTextureData(int index) {
    auto& p = Table().pictures;
    if (index < 1 || static_cast<size_t>(index) > p.size()) return nullptr;
    return &p[static_cast<size_t>(index) - 1];
}

int TextureCount() { return static_cast<int>(Table().pictures.size()); }

int FindTexture(const std::string& name) {
    auto& p = Table().pictures;
    // The HUD looks up its pictures by name every frame: where a name was last
    // found is tried first, and trusted only if the picture there still has it.
    static std::unordered_map<std::string, size_t> lastFound;
    auto known = lastFound.find(name);
    if (known != lastFound.end() && known->second < p.size() && SameName(p[known->second].name, name))
        return static_cast<int>(known->second) + 1;
    for (size_t i = 0; i < p.size(); ++i) {
        if (SameName(p[i].name, name)) {
            lastFound[name] = i;
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int StoreTexture(TextureData data) {
    auto& p = Table().pictures;
    int existing = FindTexture(data.name);
    if (existing > 0) {
        TextureData& old = p[static_cast<size_t>(existing) - 1];
        data.version = old.version + 1;
        data.name = old.name;
        old = std::move(data);
        return existing;
    }
    data.version = 1;
    p.push_back(std::move(data));
    return static_cast<int>(p.size());
}

void ClearTextures() { Table().pictures.clear(); }

void ApplyColorKey(std::vector<uint8_t>* rgba, int32_t colorKey) {
    if (colorKey == 0) return;
    uint32_t key = static_cast<uint32_t>(colorKey);
    uint8_t r = static_cast<uint8_t>(key >> 16), g = static_cast<uint8_t>(key >> 8), b = static_cast<uint8_t>(key);
    for (size_t i = 0; i + 3 < rgba->size(); i += 4) {
        uint8_t* px = rgba->data() + i;
        if (px[0] == r && px[1] == g && px[2] == b) px[3] = 0;
    }
}

}  // namespace eng

int TextureFactory::LoadTexture(const std::string& file, const std::string& name, int /*width*/,
                                int /*height*/, int32_t colorKey, int /*flag*/, int /*flag2*/) {
    eng::TheWorld().CheckSingle(eng::Single::kTextureFactory, "TextureFactory.LoadTexture");
    std::string path = eng::ResolvePath(file);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        eng::Fatal("TextureFactory.LoadTexture: the picture " + file + " is missing (looked for " + path + ")");
    eng::TextureData data;
    std::string error;
    if (!eng::DecodePicture(path, &data, &error))
        eng::Fatal("TextureFactory.LoadTexture: the picture " + file + " cannot be read: " + error);
    data.name = name;
    data.file = file;
    eng::ApplyColorKey(&data.rgba, colorKey);
    if (colorKey != 0) {  // the key is in the decoded picture only
        data.compressedFormat = 0;
        data.compressedMips.clear();
    }
    return eng::StoreTexture(std::move(data));
}

void TextureFactory::SetOption(int /*option*/) {
    eng::TheWorld().CheckSingle(eng::Single::kTextureFactory, "TextureFactory.SetOption");
}

void TextureFactory::Release() { eng::TheWorld().Release(eng::Single::kTextureFactory); }
