/*
 * Passes frame phases to the attached window: timing starts at Input, drawing follows at Render,
 * timing ends at EndOfFrame.
 */
#include "platform/sdl/SdlRenderHook.h"

#include "platform/sdl/SdlApp.h"

namespace engine {

void SdlRenderHook::OnPhase(FramePhase phase) {
    if (!app_) return;
    if (phase == FramePhase::Input) app_->FrameBegins();
    if (phase == FramePhase::Render) app_->RenderNow(world_);
    if (phase == FramePhase::EndOfFrame) app_->FrameEnds();
}

}  // namespace engine
