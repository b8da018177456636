/*
 * Builds a GL program from two shader sources and looks up its uniforms by name. The constructor
 * compiles both stages, links them only if both succeeded, and sets id_ only after a good link, so
 * a zero id_ stands for failure at any step. A current GL context is needed from construction to
 * destruction.
 */
#include "platform/sdl/GlProgram.h"

#include <vector>

#include "engine/platform/Log.h"

namespace engine {

GlProgram::GlProgram(std::string name, const char* vertexSource, const char* fragmentSource)
    : name_(std::move(name)) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked) {
            id_ = program;
        } else {
            std::vector<char> log(2048);
            glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
            Log::Error("GL program " + name_ + " does not link: " + log.data());
            glDeleteProgram(program);
        }
    }
    // A linked program no longer needs its shader objects; GL keeps those still attached until the
    // program itself is deleted.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GLuint GlProgram::Compile(GLenum stage, const char* source) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled) return shader;
    std::vector<char> log(2048);
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    Log::Error("GL " + std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader of " +
               name_ + " does not compile: " + log.data());
    glDeleteShader(shader);
    return 0;
}

GLint GlProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    GLint location = id_ ? glGetUniformLocation(id_, name) : -1;
    // A result of -1 is remembered too, so an absent uniform costs one GL query and not one per
    // frame.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace engine
