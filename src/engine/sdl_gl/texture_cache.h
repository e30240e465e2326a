// GPU copies of the TextureFactory's pictures, uploaded the first time a
// texture index is drawn and again whenever the picture under it changes.
// A picture gets its smaller copies (its mip chain) only once something is
// drawn with it smaller than it is: the sky and most screen pictures never
// are, and neither pay the memory nor the filtering.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

namespace eng::sdlgl {

class TextureCache {
public:
    TextureCache() = default;
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache() { Destroy(); }

    void Create();
    void Destroy();

    // The GL texture for a texture index, with its mip chain and filtered
    // through it; a plain white texture for index 0, an unknown index or a
    // picture that cannot be uploaded.
    GLuint Get(int index);
    // The same texture for drawing at its size or larger: it may have no mip
    // chain, and then samples its full-size picture only.
    GLuint GetFullSize(int index);
    GLuint White() const { return white_; }
    // Whether the picture under an index has see-through texels (a colour
    // key or an alpha channel); false for index 0 and unknown indices.
    bool Transparent(int index);
    // Whether pictures' pixels were let go since the last call (their memory
    // can be given back to the system).
    bool TakePixelsLetGo() { return std::exchange(pixelsLetGo_, false); }

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t version = 0;
        std::string name;
        int width = 0, height = 0;
        bool transparent = false;
        bool mipmapped = false;
    };
    Entry* Upload(int index);
    std::unordered_map<int, Entry> entries_;
    std::unordered_map<int, uint64_t> failed_;  // index -> version that could not be uploaded
    GLuint white_ = 0;
    bool compressedSupported_ = false;
    bool pixelsLetGo_ = false;
};

}  // namespace eng::sdlgl
