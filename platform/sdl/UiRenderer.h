#pragma once

#include "platform/sdl/GlBatch2D.h"
#include "platform/sdl/GlResources.h"
#include "platform/sdl/GlText.h"
#include "platform/sdl/GlViewport.h"

namespace engine {

class World;

// The UI pass, drawn over the cameras' pictures.
class UiRenderer {
  public:
    explicit UiRenderer(GlResources& resources) : resources_(resources) {}

    bool ok() const { return batch_.ok(); }
    void Render(World& world, const GlViewport& viewport);
    GlBatch2D& batch() { return batch_; }
    GlText& text() { return text_; }

  private:
    GlResources& resources_;
    GlBatch2D batch_;
    GlText text_;
};

}  // namespace engine
