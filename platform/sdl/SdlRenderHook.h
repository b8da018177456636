#pragma once

#include "engine/runtime/FrameHook.h"

namespace engine {

class SdlApp;
class World;

// The window's seat in the world's frame: it draws in the Render phase and brackets the frame for
// the app's frame timer. The app lets go of it when
// it closes, so a world that outlives its window simply stops drawing.
class SdlRenderHook : public FrameHook {
  public:
    explicit SdlRenderHook(World& world) : world_(world) {}
    void Attach(SdlApp* app) { app_ = app; }
    void OnPhase(FramePhase phase) override;

  private:
    World& world_;
    SdlApp* app_ = nullptr;
};

}  // namespace engine
