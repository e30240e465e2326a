/*
 * Compiles a vertex and a fragment shader and links them into one program, with the driver's log
 * as the error text. Build goes through Compile for each stage and leaves id_ at zero on failure.
 * A GL context must be current for building and destroying.
 */
#include "gl_program.h"

#include <vector>

namespace eng::sdlgl {
namespace {

GLuint Compile(GLenum stage, const char* source, std::string* error) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // Zero is never a valid shader name, so the caller can take it as failure.
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zero byte is kept, so an empty log still reads as a C string.
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
             " shader does not compile: " + log.data();
    glDeleteShader(shader);
    return 0;
}

}  // namespace

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* error) {
    // The old program is dropped first, so a failed rebuild does not leave it in use.
    Destroy();
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (vertex == 0) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (fragment == 0) {
        glDeleteShader(vertex);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetProgramiv(id_, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    glGetProgramInfoLog(id_, static_cast<GLsizei>(log.size()), nullptr, log.data());
    *error = std::string("shader program does not link: ") + log.data();
    Destroy();
    return false;
}

void GlProgram::Destroy() {
    if (id_ != 0) glDeleteProgram(id_);
    id_ = 0;
}

}  // namespace eng::sdlgl
