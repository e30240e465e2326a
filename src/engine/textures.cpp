/*
 * Keeps the loaded pictures in one table, a vector with a name map beside it, and fills it from
 * picture files. A load resolves the path, decodes the file and stores the result, which may have
 * a size but no pixels yet; GetTexturePixels then decodes the file again from the path and colour
 * key kept with the picture. An index is a position in the vector plus one and keeps its meaning
 * until ClearTextures, because a picture is replaced in place. A pointer to a picture lasts less
 * long: storing a new name can move the whole vector.
 */
#include <filesystem>
#include <unordered_map>

#include "engine.h"
#include "texture_registry.h"
#include "names.h"
#include "read_ahead.h"
#include "world.h"

namespace eng {

namespace {

// Folds A to Z only and leaves other bytes alone. It has to fold the same letters as SameName,
// since names that compare equal must also hash alike.
unsigned char LowerChar(unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c; }

// Names hashed and compared without regard to case, looked up without a copy.
struct NameHash {
    using is_transparent = void;
    // FNV-1a over the lowered bytes, so "Sky" and "SKY" give the same hash.
    size_t operator()(std::string_view s) const {
        uint64_t h = 14695981039346656037ull;
        for (char c : s) h = (h ^ LowerChar(static_cast<unsigned char>(c))) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
// Both functors need is_transparent: without it in either one, find would not accept a
// string_view.
struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return SameName(a, b); }
};

struct TextureTable {
    std::vector<TextureData> pictures;  // index - 1
    // The first picture of each name (the HUD looks up its pictures by name every frame).
    std::unordered_map<std::string, size_t, NameHash, NameEqual> byName;
};
// Built on the first call, so it is ready even when another static's initialiser asks for it.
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

void DropTexturePixels(int index) {
    auto& p = Table().pictures;
    if (index < 1 || static_cast<size_t>(index) > p.size()) return;
    TextureData& d = p[static_cast<size_t>(index) - 1];
    // A picture without a file could not be read again, so it keeps its pixels. Size, name and key
    // stay in either case, as the restore depends on them.
    if (d.file.empty() || d.pixelsDropped) return;
    // Swapped with empty ones: assigning `{}` would empty them and keep
    // their memory.
    std::vector<uint8_t>().swap(d.rgba);
    std::vector<std::vector<uint8_t>>().swap(d.compressedMips);
    d.pixelsDropped = true;
}

bool RestoreTexturePixels(int index, std::string* error) {
    auto& p = Table().pictures;
    if (index < 1 || static_cast<size_t>(index) > p.size()) {
        *error = "there is no texture " + std::to_string(index);
        return false;
    }
    TextureData& d = p[static_cast<size_t>(index) - 1];
    // Pixels still in memory count as success, and the file is not touched.
    if (!d.pixelsDropped) return true;
    // Decoded into a separate picture, so that a failure leaves the stored one as it was, still
    // marked as dropped.
    TextureData fresh;
    if (!DecodeKeyedPicture(ResolvePath(d.file), d.colorKey, &fresh, error)) {
        *error = d.file + ": " + *error;
        return false;
    }
    if (fresh.width != d.width || fresh.height != d.height) {
        *error = d.file + " is now " + std::to_string(fresh.width) + "x" + std::to_string(fresh.height) +
                 ", it was " + std::to_string(d.width) + "x" + std::to_string(d.height);
        return false;
    }
    // Only the pixel fields are taken over. Name, key and version stay, because a restore is not a
    // replacement.
    d.rgba = std::move(fresh.rgba);
    d.compressedFormat = fresh.compressedFormat;
    d.compressedMips = std::move(fresh.compressedMips);
    d.pixelsDropped = false;
    return true;
}

const TextureData* GetTexturePixels(int index, std::string* error) {
    return RestoreTexturePixels(index, error) ? GetTextureData(index) : nullptr;
}

int FindTexture(std::string_view name) {
    const auto& byName = Table().byName;
    auto found = byName.find(name);
    // The map holds positions from 0; adding one leaves 0 free to mean "not found".
    return found == byName.end() ? 0 : static_cast<int>(found->second) + 1;
}

int StoreTexture(TextureData data) {
    auto& p = Table().pictures;
    int existing = FindTexture(data.name);
    if (existing > 0) {
        TextureData& old = p[static_cast<size_t>(existing) - 1];
        // Version and name are taken from the old entry before it is overwritten. "Sky" at version
        // 3, stored again as "SKY", stays "Sky" and becomes version 4.
        data.version = old.version + 1;
        data.name = old.name;
        old = std::move(data);
        return existing;
    }
    data.version = 1;
    // Must come before the push: size() is still the new picture's position, and the name has not
    // been moved away. With 4 pictures stored, the map gets 4 and the caller gets 5.
    Table().byName.try_emplace(data.name, p.size());
    p.push_back(std::move(data));
    return static_cast<int>(p.size());
}

void ClearTextures() {
    // Both are emptied together, or names would lead to positions that no longer exist. New
    // indices start from 1 again, so old ones must not be kept.
    Table().pictures.clear();
    Table().byName.clear();
}

void ApplyColorKey(std::vector<uint8_t>* rgba, int32_t colorKey) {
    if (colorKey == 0) return;
    uint32_t key = static_cast<uint32_t>(colorKey);
    // The key is laid out as 0xRRGGBB: 0xFF00FF gives 255, 0, 255. The top byte is ignored, so
    // black can be keyed with a nonzero top byte although plain 0 means no key.
    uint8_t r = static_cast<uint8_t>(key >> 16), g = static_cast<uint8_t>(key >> 8), b = static_cast<uint8_t>(key);
    for (size_t i = 0; i + 3 < rgba->size(); i += 4) {
        uint8_t* px = rgba->data() + i;
        if (px[0] == r && px[1] == g && px[2] == b) px[3] = 0;
    }
}

bool DecodeKeyedPicture(const std::string& path, int32_t colorKey, TextureData* out, std::string* error,
                        PictureRead what) {
    if (!DecodePicture(path, out, error, what)) return false;
    // Does nothing to a DDS file read for its size only, as there are no pixels yet; the key is
    // applied when they are read.
    ApplyColorKey(&out->rgba, colorKey);
    if (colorKey != 0) {  // the key is in the decoded picture only
        out->compressedFormat = 0;
        out->compressedMips.clear();
    }
    return true;
}

}  // namespace eng

namespace {

bool DecodeTextureFile(const std::string& file, int32_t colorKey, eng::TextureData* data, std::string* error,
                       eng::PictureRead what = eng::PictureRead::kPixels) {
    std::string path = eng::ResolvePath(file);
    std::error_code ec;
    // With an error code passed, a failed query does not throw and is reported as a missing file.
    if (!std::filesystem::exists(path, ec)) {
        *error = "the picture " + file + " is missing (looked for " + path + ")";
        return false;
    }
    bool decoded = false;
    // A true return means the read-ahead settled this picture and `decoded` tells how it went;
    // otherwise it is decoded here and now.
    if (!eng::TakePictureReadAhead(path, colorKey, what, data, error, &decoded))
        decoded = eng::DecodeKeyedPicture(path, colorKey, data, error, what);
    if (!decoded) {
        *error = "the picture " + file + " cannot be read: " + *error;
        return false;
    }
    return true;
}

}  // namespace

int TextureFactory::LoadTexture(const std::string& file, const std::string& name, int32_t colorKey) {
    std::string error;
    int index = TryLoadTexture(file, name, colorKey, &error);
    // 0 can only mean failure, as stored pictures count from 1.
    if (index == 0) eng::Fatal("TextureFactory.LoadTexture: " + error);
    return index;
}

int TextureFactory::TryLoadTexture(const std::string& file, const std::string& name, int32_t colorKey,
                                   std::string* error) {
    // Comes before any file work, and ends the program on a released factory even though this is
    // the variant that reports errors.
    eng::TheWorld().CheckSingle(eng::Single::kTextureFactory, "TextureFactory.LoadTexture");
    eng::TextureData data;
    // Most pictures are DDS files, whose pixels are read when first wanted
    // (many are never drawn in a session, and a display keeps its own copy
    // of those that are); every fault of such a file is still found here.
    if (!DecodeTextureFile(file, colorKey, &data, error, eng::PictureRead::kSizeUnlessDds)) return 0;
    data.name = name;
    data.file = file;
    data.colorKey = colorKey;
    // Neither pixels nor blocks means only the size was read. Marking the picture as dropped makes
    // the first GetTexturePixels fetch them.
    data.pixelsDropped = data.rgba.empty() && data.compressedMips.empty();
    return eng::StoreTexture(std::move(data));
}

bool TextureFactory::CheckPicture(const std::string& file, std::string* error) {
    eng::TextureData data;
    // Decodes the pixels in full and without a key, then discards them; the table is not changed.
    return DecodeTextureFile(file, 0, &data, error);
}

void TextureFactory::Release() { eng::TheWorld().Release(eng::Single::kTextureFactory); }
