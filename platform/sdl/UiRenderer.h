#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "platform/sdl/GlBatch2D.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlText.h"
#include "platform/sdl/GlViewport.h"
#include "platform/sdl/SlicedCentres.h"

namespace engine {

class Image;
class Text;
class World;
struct Sprite;

// The UI pass, drawn over the cameras' pictures: every graphic of every enabled canvas in the UI's
// draw order (canvases by sort order, then parents before children, siblings in sibling order), each
// clipped by the masks above it.
//
// A sprite's payload, when set, is an engine::Texture (std::shared_ptr<const Texture>): the pictures
// are generated, so the UI hands over pixels and this pass uploads them once.
class UiRenderer {
  public:
    explicit UiRenderer(GlResources& resources) : resources_(resources) {}

    bool ok() const { return batch_.ok(); }
    void Render(World& world, const GlViewport& viewport);
    // Whether an opaque, unclipped, unrotated image hides the whole viewport, so nothing drawn before
    // the UI would show.
    static bool CoversViewport(const World& world, const GlViewport& viewport);
    GlBatch2D& batch() { return batch_; }
    GlText& text() { return text_; }

  private:
    // Canvas units of the graphic's rectangle to viewport pixels.
    static glm::mat3 LocalToPixels(const glm::mat3& localToCanvas, float scale);
    void DrawImage(const Image& image, const glm::mat3& toPixels);
    void DrawSliced(const Image& image, const Sprite& sprite, const glm::mat3& toPixels,
                    const glm::vec4& color, const std::shared_ptr<const Texture>& texture, GLuint id);
    void DrawRadial(const Image& image, const glm::mat3& toPixels, const glm::vec4& color, GLuint texture,
                    GlBatch2D::Sampling sampling);
    void DrawText(const Text& text, const glm::mat3& localToCanvas, float scale);

    GlResources& resources_;
    GlBatch2D batch_;
    GlText text_;
    SlicedCentres slicedCentres_;
    // The first picture is drawn with one program: a program's first draw compiles it for the
    // software rasteriser, and the loading screen should wait for one compile, not two.
    bool firstPicture_ = true;
};

}  // namespace engine
