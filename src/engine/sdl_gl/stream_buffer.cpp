#include "stream_buffer.h"

#include <algorithm>
#include <cstring>

namespace eng::sdlgl {
namespace {

// A few frames of a run's streamed vertices (the rider alone is about 100 KB).
constexpr size_t kFirstCapacity = size_t{512} << 10;

}  // namespace

void StreamBuffer::Create() {
    Destroy();
    glGenBuffers(1, &buffer_);
}

void StreamBuffer::Destroy() {
    if (buffer_ != 0) glDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    capacity_ = used_ = 0;
}

size_t StreamBuffer::Write(const void* data, size_t bytes, size_t stride) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    size_t first = (used_ + stride - 1) / stride;
    if (first * stride + bytes > capacity_) {
        // A fresh buffer: the draws made so far keep reading the old one.
        capacity_ = std::max({capacity_, kFirstCapacity, bytes * 2});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
        first = 0;
    }
    const size_t offset = first * stride;
    if (bytes > 0) {
        void* to = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                                    GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
        if (to != nullptr) {
            std::memcpy(to, data, bytes);
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
        }
    }
    used_ = offset + bytes;
    return first;
}

}  // namespace eng::sdlgl
