// Vertices made afresh each frame (skinned actors, billboards, the sky, the
// 2D overlay) go into one buffer one after the other, each written into a
// part of it no draw has read yet, so writing never waits for the driver
// and nothing is allocated per draw. When the buffer is full it is given up
// for a fresh one (the driver keeps the old one as long as draws read it).
#pragma once

#include <epoxy/gl.h>

#include <cstddef>

namespace eng::sdlgl {

class StreamBuffer {
public:
    StreamBuffer() = default;
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;
    ~StreamBuffer() { Destroy(); }

    void Create();
    void Destroy();
    GLuint id() const { return buffer_; }

    // Copies `bytes` in at an offset that is a multiple of `stride` and
    // returns that offset divided by `stride` (the first vertex for a draw
    // whose attributes start at 0). Leaves the buffer bound to GL_ARRAY_BUFFER.
    size_t Write(const void* data, size_t bytes, size_t stride);

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0, used_ = 0;
};

}  // namespace eng::sdlgl
