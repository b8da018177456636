#include "platform/sdl/SdlRenderHook.h"

#include "platform/sdl/SdlApp.h"

namespace engine {

void SdlRenderHook::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Render && app_) app_->RenderNow(world_);
}

}  // namespace engine
