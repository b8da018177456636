/*
 * Collects coloured triangles on the CPU and sends them to GL in as few draws as their order
 * allows. Between Begin and End, shapes pile up in vertices_ until the texture, the sampling or
 * the clip changes; Flush then draws the pile with the state it was gathered under. Every change
 * of that state therefore has to flush before it stores the new value. Begin sets the blending and
 * depth state the draws rely on.
 */
#include "platform/sdl/GlBatch2D.h"

#include "platform/sdl/GlStream.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Maps viewport pixels to clip space: in a viewport 1280 wide, x 0 becomes -1, 640 becomes 0 and
// 1280 becomes 1.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_viewportSize;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position / u_viewportSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Texture coordinates at full precision: half floats cannot tell a texel of a large atlas page from
// its neighbour.
const char* kFragment = R"(#version 300 es
precision mediump float;
in highp vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
uniform float u_coverage;
out vec4 o_color;
void main() {
    vec4 t = texture(u_texture, v_uv);
    o_color = v_color * mix(t, vec4(1.0, 1.0, 1.0, t.r), u_coverage);
}
)";

// Flat colour: panels and bars without a picture are most of the UI's pixels, and a software
// rasteriser samples a texture even when it is one white texel.
const char* kPlainFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
    o_color = v_color;
}
)";

}  // namespace

GlBatch2D::GlBatch2D() : program_("ui", kVertex, kFragment), plain_("ui plain", kVertex, kPlainFragment) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    // The vertex array records the pointers set below together with the buffer bound now, so Flush
    // draws from the array alone and binds the buffer again only to upload.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

GlBatch2D::~GlBatch2D() {
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

void GlBatch2D::Begin(const GlViewport& viewport) {
    viewport_ = viewport;
    vertices_.clear();
    texture_ = 0;
    clip_.reset();
    drawCalls_ = 0;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    ApplyScissor();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Alpha is blended by its own rule so that it builds up as coverage: 0.5 over 0.5 gives 0.5 +
    // 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void GlBatch2D::SetClip(const std::optional<glm::vec4>& clipMinMax) {
    if (clipMinMax == clip_) return;
    // The scissor acts when a draw is issued, so shapes already waiting must go out under the old
    // clip.
    Flush();
    clip_ = clipMinMax;
    ApplyScissor();
}

void GlBatch2D::ApplyScissor() {
    glEnable(GL_SCISSOR_TEST);
    if (!clip_) {
        glScissor(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
        return;
    }
    const glm::vec4& c = *clip_;
    // Rounded outward to whole pixels: a clip from 10.3 to 20.2 covers 10 to 21. The far edges are
    // clamped from the near ones, so a reversed or outside clip becomes empty instead of giving
    // glScissor a negative size, which is a GL error.
    int x0 = std::clamp(int(std::floor(c.x)), 0, viewport_.width);
    int y0 = std::clamp(int(std::floor(c.y)), 0, viewport_.height);
    int x1 = std::clamp(int(std::ceil(c.z)), x0, viewport_.width);
    int y1 = std::clamp(int(std::ceil(c.w)), y0, viewport_.height);
    glScissor(viewport_.x + x0, viewport_.y + y0, x1 - x0, y1 - y0);
}

void GlBatch2D::Use(GLuint texture, Sampling sampling) {
    // The texture is compared for Plain shapes as well, so they share a draw only when given the
    // same one.
    if (texture == texture_ && sampling == sampling_) return;
    Flush();
    texture_ = texture;
    sampling_ = sampling;
}

void GlBatch2D::Triangle(const Vertex& a, const Vertex& b, const Vertex& c, GLuint texture,
                         Sampling sampling) {
    Use(texture, sampling);
    vertices_.insert(vertices_.end(), {a, b, c});
}

void GlBatch2D::Quad(const Vertex corners[4], GLuint texture, Sampling sampling) {
    Use(texture, sampling);
    // Two triangles that share the diagonal from corner 0 to corner 2; with culling off, either
    // winding shows.
    vertices_.insert(vertices_.end(),
                     {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]});
}

void GlBatch2D::Flush() {
    GlProgram& program = sampling_ == Sampling::Plain ? plain_ : program_;
    if (vertices_.empty() || !program.ok()) {
        // Dropped even when the program is broken, or the list would grow with each shape.
        vertices_.clear();
        return;
    }
    program.Use();
    glUniform2f(program.Uniform("u_viewportSize"), float(viewport_.width), float(viewport_.height));
    if (sampling_ != Sampling::Plain) {
        glUniform1i(program.Uniform("u_texture"), 0);
        glUniform1f(program.Uniform("u_coverage"), sampling_ == Sampling::Coverage ? 1.0f : 0.0f);
        glActiveTexture(GL_TEXTURE0);
        // Bound only now, so a texture must outlive the shapes queued with it.
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    StreamArrayBuffer(GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
    glBindVertexArray(0);
    ++drawCalls_;
    vertices_.clear();
}

void GlBatch2D::End() {
    Flush();
    // Clearing the depth buffer obeys this mask, so leaving it off would stop the next depth
    // clear.
    glDepthMask(GL_TRUE);
    clip_.reset();
}

}  // namespace engine
