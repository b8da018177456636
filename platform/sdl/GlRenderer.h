#pragma once

#include <epoxy/gl.h>

#include <array>
#include <memory>
#include <vector>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlStaticBatches.h"
#include "platform/sdl/GlViewport.h"
#include "platform/sdl/GlWarmup.h"

namespace engine {

class Camera;
class World;
struct RenderSettings;
class UiRenderer;

// Draws a world with the current GL context: every enabled camera in ascending depth (meshes lit by
// the first directional light and the ambient colour, then particles), then the UI on top.
class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Whether the first picture's programs built; the scene's are built, and report, when first used.
    bool ok() const;
    // Fills the whole drawable around the game's picture (a landscape window) with a calm colour.
    void DrawBackdrop(int drawableWidth, int drawableHeight);
    void Render(World& world, const GlViewport& viewport);
    GlResources& resources() { return resources_; }
    const GlResources& resources() const { return resources_; }
    // Triangles sent by the last frame's meshes, at the level of detail each was drawn with.
    size_t meshTriangles() const { return meshTriangles_; }
    // Draw calls of the last frame's UI.
    int uiDrawCalls() const;
    // Draw calls the last frame's meshes took, merged static scenery counting one call per batch.
    size_t meshDrawCalls() const { return meshDrawCalls_; }

    // How large the world looks through a camera, for choosing each mesh's level of detail.
    struct ScreenScale {
        float pixelsPerUnit;  // at unit depth when `perspective`
        bool perspective;
        glm::vec3 eye;
        glm::vec3 forward;
    };

  private:
    struct Lighting;
    struct DrawUniforms {
        GLint model = -1, normalMatrix = -1, color = -1, uvTransform = -1, emission = -1, unlit = -1;
    };
    // One variant of the lit program and where its per-draw uniforms are, found once: a look-up by
    // name per draw adds up.
    struct LitProgram {
        std::unique_ptr<GlProgram> program;
        DrawUniforms uniforms;
        static LitProgram Make(const char* name, const char* vertex, const std::string& fragment);
        void SetFrame(const glm::mat4& viewProjection, const glm::vec3& eye, const glm::vec3& lightDirection,
                      const glm::vec3& lightColor, const RenderSettings& settings);
    };
    // The hidden scene behind a UI that covers the picture, drawn where nobody sees it.
    void DrawOutOfSight(World& world, const GlViewport& viewport, const Lighting& lighting);
    void DrawCamera(World& world, const Camera& camera, const GlViewport& viewport, const Lighting& lighting);
    void DrawMeshes(World& world, const Camera& camera, const glm::mat4& viewProjection,
                    const ScreenScale& screen, const Lighting& lighting);
    void DrawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection);
    static Lighting GatherLighting(World& world);
    void MakeParticleTexture();

    GlResources resources_;
    GlStaticBatches staticBatches_;
    // By texture and fog; the fogged ones are made when a scene first has fog.
    LitProgram& Lit(bool textured, bool fog);
    GlProgram& Particles();
    std::array<LitProgram, 4> lit_;
    std::unique_ptr<GlProgram> particles_;
    std::unique_ptr<UiRenderer> ui_;
    GlWarmup warmup_;
    GLuint particleVao_ = 0;
    GLuint particleBuffer_ = 0;
    GLuint particleTexture_ = 0;
    std::vector<float> particleVertices_;
    int frame_ = 0;
    size_t meshTriangles_ = 0;
    size_t meshDrawCalls_ = 0;
};

}  // namespace engine
