#pragma once

#include <epoxy/gl.h>

#include <memory>
#include <vector>

#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlViewport.h"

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

    bool ok() const;
    // Fills the whole drawable around the game's picture (a landscape window) with a calm colour.
    void DrawBackdrop(int drawableWidth, int drawableHeight);
    void Render(World& world, const GlViewport& viewport);
    GlResources& resources() { return resources_; }

  private:
    struct Lighting;
    // Where the lit program's per-draw uniforms are, found once: a look-up by name per draw adds up.
    struct DrawUniforms {
        GLint model = -1, normalMatrix = -1, color = -1, uvTransform = -1, emission = -1, unlit = -1;
    };
    void DrawCamera(World& world, const Camera& camera, const GlViewport& viewport, const Lighting& lighting);
    void DrawMeshes(World& world, const Camera& camera, const glm::mat4& viewProjection,
                    const Lighting& lighting);
    void DrawParticles(World& world, const Camera& camera, const glm::mat4& viewProjection);
    static Lighting GatherLighting(World& world);
    void MakeParticleTexture();

    GlResources resources_;
    std::unique_ptr<GlProgram> lit_;
    std::unique_ptr<GlProgram> particles_;
    std::unique_ptr<UiRenderer> ui_;
    DrawUniforms drawUniforms_;
    GLuint particleVao_ = 0;
    GLuint particleBuffer_ = 0;
    GLuint particleTexture_ = 0;
    std::vector<float> particleVertices_;
    int frame_ = 0;
};

}  // namespace engine
