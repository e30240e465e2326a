// GPU copies of the TextureFactory's pictures, uploaded the first time a
// texture index is drawn and again whenever the picture under it changes.
// A picture gets its smaller copies (its mip chain) only once something is
// drawn with it smaller than it is: the sky and most screen pictures never
// are, and neither pay the memory nor the filtering.
//
// What is not drawn is let go: a copy not drawn for kIdleFrames frames (the
// loading screens during a ride, the menus' pictures during a run), and the
// engine's pixels of a picture read from a file and not drawn within
// kUndrawnFrames of its load (the other sky, the faces not in this race,
// the screens of a wipe-out). Either is read from its file again when next
// drawn, which costs a picture's decoding once more.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>

#include "cut_outline.h"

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
    // What of the picture under an index can be drawn alpha-tested at
    // 128 or more, through the mip chain Get gives it; nothing for a
    // picture without see-through texels or whose outlines are not known.
    const CutOutlines* Outlines(int index);
    // Whether pictures' pixels or copies were let go since the last call
    // (their memory can be given back to the system).
    bool TakePixelsLetGo() { return std::exchange(pixelsLetGo_, false); }
    // After each frame shown: lets go of what has not been drawn for a while.
    void EndFrame();

    static constexpr int64_t kIdleFrames = 150;    // five seconds at the game's pace
    static constexpr int64_t kUndrawnFrames = 30;  // one second

private:
    struct Entry {
        GLuint texture = 0;
        uint64_t version = 0;
        std::string name;
        int width = 0, height = 0;
        bool transparent = false;
        bool mipmapped = false;
        CutOutlines cut;  // for alpha tests at 128 and over
        bool cutWorkedOut = false;
        int64_t lastDrawn = 0;  // frame
    };
    struct Held {
        uint64_t version = 0;
        int64_t since = 0;  // frame
    };
    Entry* Upload(int index);
    void LetIdleGo();
    std::unordered_map<int, Entry> entries_;
    std::unordered_map<int, uint64_t> failed_;  // index -> version that could not be uploaded
    std::unordered_map<int, Held> held_;        // pictures whose pixels the engine holds, undrawn
    int64_t frame_ = 0;
    GLuint white_ = 0;
    bool compressedSupported_ = false;
    bool pixelsLetGo_ = false;
};

}  // namespace eng::sdlgl
