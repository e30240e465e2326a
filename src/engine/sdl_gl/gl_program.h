// A linked GLSL program from vertex and fragment source.
#pragma once

#include <epoxy/gl.h>

#include <string>

namespace eng::sdlgl {

class GlProgram {
public:
    GlProgram() = default;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;
    ~GlProgram() { Destroy(); }

    // False with the compiler's or linker's log in *error.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* error);
    void Destroy();
    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    GLuint id_ = 0;
};

}  // namespace eng::sdlgl
