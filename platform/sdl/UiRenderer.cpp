#include "platform/sdl/UiRenderer.h"

#include "engine/runtime/World.h"

namespace engine {

void UiRenderer::Render(World&, const GlViewport& viewport) {
    batch_.Begin(viewport);
    batch_.End();
}

}  // namespace engine
