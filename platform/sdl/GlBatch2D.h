#pragma once

#include <epoxy/gl.h>

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlViewport.h"

namespace engine {

// Coloured, textured triangles in viewport pixels (origin bottom-left, y up), drawn in the order
// they are added: the UI's painter. Consecutive shapes with the same texture and clip share a draw.
class GlBatch2D {
  public:
    // How the texture is read: its colours, its one channel as coverage (glyph atlases), or not at
    // all (plain colour; the texture is ignored).
    enum class Sampling { Rgba, Coverage, Plain };
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    GlBatch2D();
    ~GlBatch2D();
    GlBatch2D(const GlBatch2D&) = delete;
    GlBatch2D& operator=(const GlBatch2D&) = delete;

    bool ok() const { return program_.ok() && plain_.ok(); }
    void Begin(const GlViewport& viewport);
    // Pixels of the viewport outside `clip` are left alone until the clip changes again.
    void SetClip(const std::optional<glm::vec4>& clipMinMax);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, GLuint texture, Sampling sampling);
    // Corners in order around the quad.
    void Quad(const Vertex corners[4], GLuint texture, Sampling sampling);
    void End();
    int drawCalls() const { return drawCalls_; }

  private:
    void Use(GLuint texture, Sampling sampling);
    void Flush();
    void ApplyScissor();

    GlProgram program_;
    GlProgram plain_;
    GLuint vao_ = 0;
    GLuint buffer_ = 0;
    std::vector<Vertex> vertices_;
    GlViewport viewport_;
    GLuint texture_ = 0;
    Sampling sampling_ = Sampling::Rgba;
    std::optional<glm::vec4> clip_;
    int drawCalls_ = 0;
};

}  // namespace engine
