#pragma once

#include <filesystem>
#include <string>

#include "app/DemoPictures.h"
#include "platform/sdl/SdlApp.h"

namespace engine {
class HeadlessClock;
class World;
}  // namespace engine

// The demo's camera on SDL's offscreen driver: attached to the world but drawing nothing until a
// picture is taken.
class OffscreenPictures : public DemoPictures {
  public:
    OffscreenPictures(engine::World& world, engine::HeadlessClock& clock);
    ~OffscreenPictures() override;
    OffscreenPictures(const OffscreenPictures&) = delete;
    OffscreenPictures& operator=(const OffscreenPictures&) = delete;

    // False, with `error`, when no offscreen GL can be had.
    bool Open(std::string& error);
    bool Shoot(const std::filesystem::path& file) override;

  private:
    engine::World& world_;
    engine::HeadlessClock& clock_;
    engine::SdlApp app_;
    bool attached_ = false;
};
