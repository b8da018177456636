#pragma once

#include <cstddef>

namespace engine {

class GlResources;
class World;

// Readies the scene behind a UI that hides the whole picture (the loading screen, the curtain between
// the menu and a stage) so that its first frames in sight upload and compile nothing. Meshes and
// textures go up a slice per frame; in a later frame, once they are all there, the renderer draws the
// hidden scene under a one-pixel scissor, which makes the software rasteriser build its shader
// variants for every state the scene uses while shading next to nothing. Uploads and compiles never
// share a frame, and a scene already readied is not drawn at all.
class GlWarmup {
  public:
    enum class Step {
        Uploading,  // this frame sent meshes or textures; the scene is not drawn
        Draw,       // all there, new since the last hidden draw: draw it out of sight
        Ready,      // nothing new since the last hidden draw: the scene need not be drawn
    };

    // A slice of uploads the software GL sends in a few milliseconds, in bytes; a single larger mesh
    // or texture still goes up, alone in its frame.
    static constexpr size_t kFrameBytes = size_t(4) << 20;

    explicit GlWarmup(GlResources& resources, size_t frameBytes = kFrameBytes)
        : resources_(resources), frameBytes_(frameBytes) {}

    // One hidden frame: uploads what the enabled renderers' meshes and materials still lack.
    Step Prepare(World& world);
    // The hidden scene was drawn: what it needed is compiled.
    void Drawn() { pending_ = false; }

  private:
    GlResources& resources_;
    size_t frameBytes_;
    // Something went up that no hidden draw has used yet; at the start no program is compiled.
    bool pending_ = true;
};

}  // namespace engine
