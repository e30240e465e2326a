#include "texture_cache.h"

#include <algorithm>
#include <vector>

#include "context.h"
#include "texture_store.h"

namespace eng::sdlgl {
namespace {

// Uploads the picture; `mipmapped` tells whether it came with its mip chain.
bool UploadPicture(const TextureData& data, bool compressedSupported, bool* mipmapped) {
    *mipmapped = false;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Compressed blocks go up as the file has them; the decoded picture otherwise.
    if (data.compressedFormat != 0 && !data.compressedMips.empty() && compressedSupported) {
        while (glGetError() != GL_NO_ERROR) {
        }
        int width = data.width, height = data.height;
        for (size_t level = 0; level < data.compressedMips.size(); ++level) {
            const auto& mip = data.compressedMips[level];
            glCompressedTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), data.compressedFormat, width,
                                   height, 0, static_cast<GLsizei>(mip.size()), mip.data());
            width = width > 1 ? width / 2 : 1;
            height = height > 1 ? height / 2 : 1;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(data.compressedMips.size() - 1));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        *mipmapped = true;
        if (glGetError() == GL_NO_ERROR) return true;  // else the decoded picture below
        *mipmapped = false;
    }
    const size_t expected = static_cast<size_t>(data.width) * data.height * 4;
    if (!data.rgba.empty() && data.rgba.size() == expected) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data.width, data.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     data.rgba.data());
        // The mip chain waits until the picture is first drawn smaller.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return true;
    }
    return false;
}

// The bound picture's mip chain made here from the level the display holds:
// each texel the mean of its four, rows first and each halving rounded up,
// which is to the bit what the software renderer's own chain gives (every
// level of every picture the menu shows compared), without the compile of its
// blit on the first frame (150 ms of the start). Other sizes are the driver's.
bool MakeMipChain(int width, int height) {
    if (width <= 0 || height <= 0 || (width & (width - 1)) != 0 || (height & (height - 1)) != 0) return false;
    std::vector<uint8_t> level(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    int w = width, h = height;
    for (int n = 1; w > 1 || h > 1; ++n) {
        const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
        std::vector<uint8_t> next(static_cast<size_t>(nw) * nh * 4);
        const auto at = [&](int x, int y, int c) { return level[(static_cast<size_t>(y) * w + x) * 4 + c]; };
        for (int y = 0; y < nh; ++y) {
            const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
            for (int x = 0; x < nw; ++x) {
                const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
                for (int c = 0; c < 4; ++c) {
                    const int top = (at(x0, y0, c) + at(x1, y0, c) + 1) >> 1;
                    const int bottom = (at(x0, y1, c) + at(x1, y1, c) + 1) >> 1;
                    next[(static_cast<size_t>(y) * nw + x) * 4 + c] = static_cast<uint8_t>((top + bottom + 1) >> 1);
                }
            }
        }
        glTexImage2D(GL_TEXTURE_2D, n, GL_RGBA8, nw, nh, 0, GL_RGBA, GL_UNSIGNED_BYTE, next.data());
        level = std::move(next);
        w = nw;
        h = nh;
    }
    return true;
}

}  // namespace

void TextureCache::Create() {
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    compressedSupported_ = epoxy_has_gl_extension("GL_EXT_texture_compression_s3tc");
}

void TextureCache::Destroy() {
    for (auto& [index, entry] : entries_) glDeleteTextures(1, &entry.texture);
    entries_.clear();
    failed_.clear();
    held_.clear();
    if (white_ != 0) glDeleteTextures(1, &white_);
    white_ = 0;
}

GLuint TextureCache::Get(int index) {
    Entry* entry = Upload(index);
    if (entry == nullptr) return white_;
    if (!entry->mipmapped) {
        glBindTexture(GL_TEXTURE_2D, entry->texture);
        // The chain goes down to the highest level allowed: allow them all first.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
        if (!MakeMipChain(entry->width, entry->height)) glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        entry->mipmapped = true;
    }
    return entry->texture;
}

GLuint TextureCache::GetFullSize(int index) {
    Entry* entry = Upload(index);
    return entry != nullptr ? entry->texture : white_;
}

TextureCache::Entry* TextureCache::Upload(int index) {
    const TextureData* data = GetTextureData(index);
    if (index == 0 || data == nullptr) return nullptr;
    if (auto failed = failed_.find(index); failed != failed_.end() && failed->second == data->version) {
        return nullptr;
    }
    Entry& entry = entries_[index];
    entry.lastDrawn = frame_;
    // The name and size guard against a store that was emptied and refilled
    // with a different picture under the same index and version.
    if (entry.texture != 0 && entry.version == data->version && entry.name == data->name &&
        entry.width == data->width && entry.height == data->height) {
        return &entry;
    }
    if (data->pixelsDropped) {
        std::string error;
        if (!RestoreTexturePixels(index, &error)) {
            Warn("texture \"" + data->name + "\" cannot be read again (" + error + "); drawn white");
            failed_[index] = data->version;
            if (entry.texture != 0) glDeleteTextures(1, &entry.texture);
            entries_.erase(index);
            return nullptr;
        }
    }
    if (entry.texture == 0) glGenTextures(1, &entry.texture);
    entry.version = data->version;
    entry.name = data->name;
    entry.width = data->width;
    entry.height = data->height;
    entry.transparent = data->compressedFormat != 0 && data->rgba.empty();
    for (size_t i = 3; i < data->rgba.size() && !entry.transparent; i += 4) entry.transparent = data->rgba[i] < 255;
    entry.cut = {};
    entry.cutWorkedOut = false;
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (!UploadPicture(*data, compressedSupported_, &entry.mipmapped)) {
        Warn("texture \"" + data->name + "\" (" + data->file + ") has no picture the display can use; drawn white");
        failed_[index] = data->version;
        glDeleteTextures(1, &entry.texture);
        entries_.erase(index);
        return nullptr;
    }
    // The display holds the picture now; the engine's copy is read again
    // from its file should the display ever need it anew.
    DropTexturePixels(index);
    pixelsLetGo_ = true;
    return &entry;
}

void TextureCache::EndFrame() {
    ++frame_;
    // A look now and then is enough: a picture's memory waits a few frames more.
    if (frame_ % 30 == 0) LetIdleGo();
}

void TextureCache::LetIdleGo() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastDrawn > kIdleFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
            pixelsLetGo_ = true;
        } else {
            ++it;
        }
    }
    for (int index = 1; index <= TextureCount(); ++index) {
        const TextureData* data = GetTextureData(index);
        const bool holds = !data->file.empty() && !data->pixelsDropped &&
                           (!data->rgba.empty() || !data->compressedMips.empty());
        if (!holds || entries_.count(index) != 0) {
            held_.erase(index);
            continue;
        }
        auto [held, added] = held_.try_emplace(index, Held{data->version, frame_});
        if (!added && held->second.version != data->version) held->second = {data->version, frame_};
        if (frame_ - held->second.since >= kUndrawnFrames) {
            DropTexturePixels(index);
            pixelsLetGo_ = true;
            held_.erase(held);
        }
    }
}

const CutOutlines* TextureCache::Outlines(int index) {
    Entry* entry = Upload(index);
    if (entry == nullptr || !entry->transparent) return nullptr;
    if (!entry->cutWorkedOut) {
        // Once, for the few pictures asked: their pixels are read again for
        // it. A picture with its own mip chain from the file is not the
        // display's to vouch for.
        entry->cutWorkedOut = true;
        std::string error;
        const TextureData* data = GetTexturePixels(index, &error);
        if (data != nullptr && data->compressedFormat == 0 &&
            data->rgba.size() == static_cast<size_t>(data->width) * data->height * 4) {
            entry->cut = MakeCutOutlines(data->rgba.data(), data->width, data->height, 128 / 255.0f);
        }
        DropTexturePixels(index);
        pixelsLetGo_ = true;
    }
    return entry->cut.byCoarsest.empty() ? nullptr : &entry->cut;
}

bool TextureCache::Transparent(int index) {
    Upload(index);
    auto it = entries_.find(index);
    return it != entries_.end() && it->second.transparent;
}

}  // namespace eng::sdlgl
