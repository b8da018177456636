#include "platform/sdl/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Cameras.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/World.h"
#include "platform/sdl/GlStream.h"
#include "platform/sdl/UiRenderer.h"

namespace engine {

namespace {

const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform vec4 u_uvTransform;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_uv = a_uv * u_uvTransform.xy + u_uvTransform.zw;
    gl_Position = u_viewProjection * world;
}
)";

// Lambert from one sun plus ambient, a soft rim so silhouettes read against the background, and
// linear fog. Textures are stored top row first, hence the flipped v. Built with and without the
// texture and the fog: most surfaces are plain paint, most scenes have no fog, and on a software
// rasteriser every instruction runs for every pixel.
const char* kLitFragment = R"(
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec3 u_lightDirection;
uniform vec3 u_lightColor;
uniform vec3 u_ambient;
uniform vec3 u_emission;
uniform float u_unlit;
uniform vec3 u_cameraPosition;
uniform vec3 u_fog;
uniform vec3 u_fogColor;
out vec4 o_color;
void main() {
#ifdef TEXTURED
    vec4 base = u_color * texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y));
#else
    vec4 base = u_color;
#endif
    vec3 n = normalize(v_normal);
    vec3 eye = u_cameraPosition - v_world;
    float distance = length(eye);
    vec3 toEye = eye / max(distance, 1e-6);
    float diffuse = max(dot(n, -u_lightDirection), 0.0);
    float edge = 1.0 - max(dot(n, toEye), 0.0);
    float rim = edge * edge * edge * 0.3;
    vec3 light = u_ambient + u_lightColor * diffuse + rim * (u_ambient + u_lightColor) * 0.5;
    vec3 rgb = mix(base.rgb * light, base.rgb, u_unlit) + u_emission;
#ifdef FOG
    float f = clamp((distance - u_fog.x) / max(u_fog.y - u_fog.x, 0.001), 0.0, 1.0);
    rgb = mix(rgb, u_fogColor, f);
#endif
    o_color = vec4(rgb, base.a);
}
)";

std::string LitFragment(bool textured, bool fog) {
    return std::string("#version 300 es\n") + (textured ? "#define TEXTURED\n" : "") +
           (fog ? "#define FOG\n" : "") + kLitFragment;
}

const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_viewProjection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

const char* kParticleFragment = R"(#version 300 es
precision mediump float;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D u_texture;
out vec4 o_color;
void main() {
    o_color = v_color * texture(u_texture, v_uv);
}
)";

constexpr int kParticleFloats = 9;  // position 3, uv 2, colour 4

void SetVec3(GLint location, const glm::vec3& v) {
    glUniform3f(location, v.x, v.y, v.z);
}

}  // namespace

struct GlRenderer::Lighting {
    glm::vec3 direction{0.0f, -1.0f, 0.0f};
    glm::vec3 color{0.0f};
    RenderSettings settings;
};

GlRenderer::LitProgram GlRenderer::LitProgram::Make(const char* name, const char* vertex,
                                                    const std::string& fragment) {
    LitProgram lit;
    lit.program = std::make_unique<GlProgram>(name, vertex, fragment.c_str());
    GlProgram& p = *lit.program;
    lit.uniforms = {p.Uniform("u_model"),       p.Uniform("u_normalMatrix"), p.Uniform("u_color"),
                    p.Uniform("u_uvTransform"), p.Uniform("u_emission"),     p.Uniform("u_unlit")};
    return lit;
}

void GlRenderer::LitProgram::SetFrame(const glm::mat4& viewProjection, const glm::vec3& eye,
                                      const glm::vec3& lightDirection, const glm::vec3& lightColor,
                                      const RenderSettings& settings) {
    GlProgram& p = *program;
    p.Use();
    glUniformMatrix4fv(p.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVec3(p.Uniform("u_lightDirection"), lightDirection);
    SetVec3(p.Uniform("u_lightColor"), lightColor);
    SetVec3(p.Uniform("u_ambient"), settings.ambientColor);
    SetVec3(p.Uniform("u_cameraPosition"), eye);
    glUniform3f(p.Uniform("u_fog"), settings.fogStart, settings.fogEnd, 0.0f);
    SetVec3(p.Uniform("u_fogColor"), settings.fogColor);
    glUniform1i(p.Uniform("u_texture"), 0);
}

namespace {

// The six planes a point must be on the inner side of to be in the picture, from a view-projection
// matrix (GL's clip space, depth -w..w), each scaled so its distances are in world units.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    const glm::vec4 x{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 y{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 z{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 w{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<glm::vec4, 6> planes{w + x, w - x, w + y, w - y, w + z, w - z};
    for (glm::vec4& plane : planes)
        plane /= std::max(glm::length(glm::vec3(plane)), 1e-12f);
    return planes;
}

// A mesh's bounding sphere where its model matrix puts it, and how much the matrix enlarges it.
struct Placed {
    glm::vec3 centre;
    float radius;
    float scale;
};

Placed Place(const glm::mat4& model, const GlResources::GpuMesh& gpu) {
    const float scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                                  glm::length(glm::vec3(model[2]))});
    return {glm::vec3(model * glm::vec4(gpu.centre, 1.0f)), gpu.radius * scale, scale};
}

// Whether a placed bounding sphere is wholly outside the picture. Only what cannot show is left
// out, so the picture is the same as when everything is drawn.
bool OutOfSight(const std::array<glm::vec4, 6>& planes, const Placed& placed) {
    for (const glm::vec4& plane : planes)
        if (glm::dot(glm::vec3(plane), placed.centre) + plane.w < -placed.radius) return true;
    return false;
}

// A coarser level may stray from the full surface by at most this much on screen.
constexpr float kDetailPixels = 1.0f;

// The coarsest level of detail whose tolerance stays under kDetailPixels at the mesh's nearest point.
size_t DetailLevel(const GlResources::GpuMesh& gpu, const Placed& placed,
                   const GlRenderer::ScreenScale& screen) {
    if (gpu.levelCount() <= 1) return 0;
    float pixelsPerUnit = screen.pixelsPerUnit;
    if (screen.perspective) {
        const float depth = glm::dot(placed.centre - screen.eye, screen.forward) - placed.radius;
        if (depth <= 1e-3f) return 0;
        pixelsPerUnit /= depth;
    }
    const float tolerance = kDetailPixels / (pixelsPerUnit * placed.scale);
    size_t level = 0;
    for (size_t j = 0; j < Mesh::kDetailTolerances.size(); ++j)
        if (Mesh::kDetailTolerances[j] <= tolerance) level = j + 1;
    return std::min(level, gpu.levelCount() - 1);
}

}  // namespace

// Only the UI's programs are built here: the first picture is the loading screen, and the scene's
// programs are built when a camera first draws, behind it.
GlRenderer::GlRenderer() : ui_(std::make_unique<UiRenderer>(resources_)), warmup_(resources_) {
    glGenVertexArrays(1, &particleVao_);
    glGenBuffers(1, &particleBuffer_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    const GLsizei stride = kParticleFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
    glBindVertexArray(0);
    MakeParticleTexture();
}

GlRenderer::~GlRenderer() {
    glDeleteVertexArrays(1, &particleVao_);
    glDeleteBuffers(1, &particleBuffer_);
    glDeleteTextures(1, &particleTexture_);
}

GlRenderer::LitProgram& GlRenderer::Lit(bool textured, bool fog) {
    LitProgram& lit = lit_[(textured ? 1 : 0) + (fog ? 2 : 0)];
    if (!lit.program) {
        const std::string name = std::string("lit") + (textured ? " textured" : "") + (fog ? " fog" : "");
        lit = LitProgram::Make(name.c_str(), kLitVertex, LitFragment(textured, fog));
    }
    return lit;
}

GlProgram& GlRenderer::Particles() {
    if (!particles_)
        particles_ = std::make_unique<GlProgram>("particles", kParticleVertex, kParticleFragment);
    return *particles_;
}

int GlRenderer::uiDrawCalls() const {
    return ui_->batch().drawCalls();
}

bool GlRenderer::ok() const {
    return ui_->ok();
}

void GlRenderer::MakeParticleTexture() {
    // A soft round blob: particles read as puffs and sparks rather than squares.
    constexpr int kSize = 32;
    std::vector<uint8_t> pixels(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            float dx = (float(x) + 0.5f) / kSize * 2 - 1, dy = (float(y) + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            uint8_t* p = &pixels[size_t(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = uint8_t(std::lround(std::pow(a, 0.7f) * 255.0f));
        }
    }
    glGenTextures(1, &particleTexture_);
    glBindTexture(GL_TEXTURE_2D, particleTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlRenderer::Lighting GlRenderer::GatherLighting(World& world) {
    Lighting lighting;
    if (const RenderSettings* settings = world.Find<RenderSettings>()) lighting.settings = *settings;
    for (Light* light : world.FindAll<Light>()) {
        if (!light->enabled() || light->type != Light::Type::Directional) continue;
        lighting.direction = glm::normalize(light->direction());
        lighting.color = light->color * light->intensity;
        break;
    }
    return lighting;
}

void GlRenderer::DrawBackdrop(int drawableWidth, int drawableHeight) {
    // A quiet dusk blue, darker than any screen of the game, so the eye stays on the picture.
    constexpr float kBackdrop[3] = {0.11f, 0.14f, 0.19f};
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(kBackdrop[0], kBackdrop[1], kBackdrop[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlRenderer::Render(World& world, const GlViewport& viewport) {
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    meshTriangles_ = 0;
    meshDrawCalls_ = 0;
    // The first picture goes up as soon as it can: what the loading screen hides is left out of it.
    // Later frames behind a screen like it ready the hidden scene instead of drawing it.
    const Lighting lighting = GatherLighting(world);
    if (!UiRenderer::CoversViewport(world, viewport))
        for (Camera* camera : world.Get<Cameras>().Drawing())
            DrawCamera(world, *camera, viewport, lighting);
    else if (frame_ > 0 && warmup_.Prepare(world) == GlWarmup::Step::Draw)
        DrawOutOfSight(world, viewport, lighting);

    ui_->Render(world, viewport);
    glDisable(GL_SCISSOR_TEST);
    // Copies of meshes and textures nobody holds any more go every few seconds.
    if (++frame_ % 300 == 0) resources_.Sweep();
}

void GlRenderer::DrawOutOfSight(World& world, const GlViewport& viewport, const Lighting& lighting) {
    // One pixel the UI paints over: every draw still runs through the driver, which compiles its
    // variants, while the rasteriser shades almost nothing.
    glScissor(viewport.x, viewport.y, 1, 1);
    for (Camera* camera : world.Get<Cameras>().Drawing())
        DrawCamera(world, *camera, viewport, lighting);
    glScissor(viewport.x, viewport.y, viewport.width, viewport.height);
    meshTriangles_ = 0;
    meshDrawCalls_ = 0;
    warmup_.Drawn();
}

void GlRenderer::DrawCamera(World& world, const Camera& camera, const GlViewport& viewport,
                            const Lighting& lighting) {
    switch (camera.clearFlags) {
        case CameraClear::SolidColor: {
            const glm::vec4& c = camera.backgroundColor;
            glClearColor(c.x, c.y, c.z, c.w);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClear::DepthOnly:
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    const glm::mat4 projection = camera.ProjectionMatrix(viewport.aspect());
    glm::mat4 viewProjection = projection * camera.ViewMatrix();
    // Pixels per world unit: at unit depth for a perspective camera, everywhere for an orthographic one.
    const ScreenScale screen{float(viewport.height) * 0.5f * projection[1][1], projection[3][3] == 0.0f,
                             camera.transform().position(), camera.transform().forward()};
    DrawMeshes(world, camera, viewProjection, screen, lighting);
    DrawParticles(world, camera, viewProjection);
}

void GlRenderer::DrawMeshes(World& world, const Camera& camera, const glm::mat4& viewProjection,
                            const ScreenScale& screen, const Lighting& lighting) {
    const bool fog = lighting.settings.fog;
    LitProgram& plain = Lit(false, fog);
    LitProgram& textured = Lit(true, fog);
    if (!plain.program->ok() || !textured.program->ok()) return;
    struct Item {
        GLuint vao;
        Mesh::SubMesh range;  // in the mesh's one index buffer, at the level chosen
        const Material* material;
        float distance;
        glm::mat4 model;
    };
    glm::vec3 eye = camera.transform().position();
    const std::array<glm::vec4, 6> frustum = FrustumPlanes(viewProjection);
    std::vector<Item> opaque, transparent;
    std::vector<MeshRenderer*> renderers = world.FindAll<MeshRenderer>();
    staticBatches_.Update(renderers);
    for (const GlStaticBatches::Batch& batch : staticBatches_.batches()) {
        const Placed placed{batch.centre, batch.radius, 1.0f};
        if (OutOfSight(frustum, placed)) continue;
        opaque.push_back({batch.vao,
                          {0, batch.indexCount},
                          batch.material,
                          glm::length(batch.centre - eye),
                          glm::mat4(1.0f)});
    }
    for (MeshRenderer* r : renderers) {
        if (!r->enabled() || !r->mesh) continue;
        const GlResources::GpuMesh* gpu = resources_.MeshFor(r->mesh);
        if (!gpu) continue;
        const glm::mat4 model = r->transform().worldMatrix();
        const Placed placed = Place(model, *gpu);
        if (OutOfSight(frustum, placed)) continue;
        const size_t level = DetailLevel(*gpu, placed, screen);
        float distance = glm::length(r->transform().position() - eye);
        for (size_t s = 0; s < r->mesh->subMeshCount(); ++s) {
            const Mesh::SubMesh range = gpu->Range(s, level);
            // A part carries every slot of its figure's materials; most of its sub-meshes are empty.
            if (range.indexCount == 0) continue;
            const Material* m = r->MaterialFor(s);
            bool isTransparent = m && m->transparent();
            (isTransparent ? transparent : opaque).push_back({gpu->vao, range, m, distance, model});
        }
    }
    // Near to far, so the depth test turns away hidden pixels before they are shaded.
    std::stable_sort(opaque.begin(), opaque.end(),
                     [](const Item& a, const Item& b) { return a.distance < b.distance; });
    // Far to near, so nearer glass blends over what is behind it.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });

    for (LitProgram* lit : {&plain, &textured})
        lit->SetFrame(viewProjection, eye, lighting.direction, lighting.color, lighting.settings);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    const LitProgram* current = nullptr;
    auto draw = [&](const Item& item) {
        const glm::mat4& model = item.model;
        glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        // Builders wind outward by the right-hand rule, which on this left-handed screen is clockwise;
        // a mirroring scale turns that round.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0 ? GL_CCW : GL_CW);
        static const Material kPlain;
        const Material& m = item.material ? *item.material : kPlain;
        const GLuint texture = resources_.TextureFor(m.texture);
        const LitProgram& lit = texture == resources_.white() ? plain : textured;
        if (&lit != current) {
            lit.program->Use();
            current = &lit;
        }
        const DrawUniforms& u = lit.uniforms;
        glUniformMatrix4fv(u.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        glUniform4fv(u.color, 1, glm::value_ptr(m.color));
        glUniform4f(u.uvTransform, m.tiling.x, m.tiling.y, m.offset.x, m.offset.y);
        SetVec3(u.emission, m.emission);
        glUniform1f(u.unlit, m.unlit ? 1.0f : 0.0f);
        glBindTexture(GL_TEXTURE_2D, texture);
        const Mesh::SubMesh& range = item.range;
        glBindVertexArray(item.vao);
        meshTriangles_ += range.indexCount / 3;
        ++meshDrawCalls_;
        glDrawElements(GL_TRIANGLES, GLsizei(range.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(size_t(range.indexStart) * sizeof(uint32_t)));
    };

    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    for (const Item& item : opaque)
        draw(item);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const Item& item : transparent)
        draw(item);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glDisable(GL_CULL_FACE);
}

void GlRenderer::DrawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection) {
    glm::vec3 eye = camera.transform().position();
    glm::vec3 right = camera.transform().right(), up = camera.transform().up();
    struct Sprite {
        const ParticleEmitter::Particle* particle;
        float distance;
    };
    std::vector<Sprite> sprites;
    for (ParticleEmitter* e : world.FindAll<ParticleEmitter>()) {
        if (!e->enabled()) continue;
        for (const auto& p : e->particles())
            sprites.push_back({&p, glm::dot(p.position - eye, camera.transform().forward())});
    }
    if (sprites.empty()) return;
    GlProgram& program = Particles();
    if (!program.ok()) return;
    std::sort(sprites.begin(), sprites.end(),
              [](const Sprite& a, const Sprite& b) { return a.distance > b.distance; });

    particleVertices_.clear();
    for (const Sprite& s : sprites) {
        const auto& p = *s.particle;
        glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const glm::vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                      p.position - r + u};
        const glm::vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : {0, 1, 2, 0, 2, 3}) {
            const glm::vec3& c = corners[i];
            particleVertices_.insert(particleVertices_.end(), {c.x, c.y, c.z, uvs[i].x, uvs[i].y, p.color.x,
                                                               p.color.y, p.color.z, p.color.w});
        }
    }
    program.Use();
    glUniformMatrix4fv(program.Uniform("u_viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform1i(program.Uniform("u_texture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, particleTexture_);
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleBuffer_);
    StreamArrayBuffer(GLsizeiptr(particleVertices_.size() * sizeof(float)), particleVertices_.data());
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(particleVertices_.size() / kParticleFloats));
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace engine
