#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/DrawOrder.h"
#include "platform/sdl/GlBatch2D.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlText.h"
#include "platform/sdl/GlViewport.h"
#include "platform/sdl/SlicedCentres.h"
#include "platform/sdl/UiAtlas.h"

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
// are generated, so the UI hands over pixels and this pass uploads them once: the small ones onto the
// shared pages of a UiAtlas, so the batch breaks only where the program, the page or the clip changes.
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
    // Off, every picture is drawn from a texture of its own, as a reference for the atlas.
    void SetAtlasEnabled(bool enabled) { atlasEnabled_ = enabled; }

  private:
    // What a quad samples: a texture, where the picture lies on it, and how it is read.
    struct Picture {
        GLuint texture = 0;
        UiAtlas::Placement place;
        GlBatch2D::Sampling sampling = GlBatch2D::Sampling::Rgba;
        glm::vec2 Uv(glm::vec2 uv) const { return place.Uv(uv); }
    };
    // Canvas units of the graphic's rectangle to viewport pixels.
    static glm::mat3 LocalToPixels(const glm::mat3& localToCanvas, float scale);
    // Packs the frame's new and changed pictures before anything is drawn from the pages.
    void PlacePictures(const std::vector<DrawOrder::Item>& items);
    Picture PictureFor(const std::shared_ptr<const Texture>& texture);
    void DrawImage(const Image& image, const glm::mat3& toPixels);
    void DrawSliced(const Image& image, const Sprite& sprite, const glm::mat3& toPixels,
                    const glm::vec4& color, const std::shared_ptr<const Texture>& texture,
                    const Picture& picture);
    void DrawRadial(const Image& image, const glm::mat3& toPixels, const glm::vec4& color,
                    const Picture& picture);
    void DrawText(const Text& text, const glm::mat3& localToCanvas, float scale);

    GlResources& resources_;
    GlBatch2D batch_;
    GlText text_;
    SlicedCentres slicedCentres_;
    UiAtlas atlas_;
    bool atlasEnabled_ = true;
    int frame_ = 0;
    // The first picture is drawn with one program: a program's first draw compiles it for the
    // software rasteriser, and the loading screen should wait for one compile, not two.
    bool firstPicture_ = true;
};

}  // namespace engine
