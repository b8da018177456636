#pragma once

#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

namespace engine {

// A linked GLSL ES program. Compile and link errors go to the log with the program's name; a broken
// program reads as not ok and draws nothing rather than crashing.
class GlProgram {
  public:
    GlProgram(std::string name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return id_ != 0; }
    GLuint id() const { return id_; }
    void Use() const { glUseProgram(id_); }
    // -1 for a uniform the compiler dropped; GL ignores writes to it.
    GLint Uniform(const char* name);

  private:
    GLuint Compile(GLenum stage, const char* source);

    std::string name_;
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine
