#pragma once

#include <vector>

namespace engine {

class Camera;

// The cameras that are drawing: every camera on an active object and enabled, kept as they come and go
// so that asking which ones draw, or which draws last, never walks the scene.
class Cameras {
  public:
    // Ascending depth; among equal depths, the one on the older object first.
    std::vector<Camera*> Drawing() const;
    // The one that draws last, whose picture is on top; none when no camera draws.
    Camera* Front() const;

    // Internal to Camera: its enable and disable.
    void Add(Camera& camera);
    void Remove(Camera& camera);

  private:
    std::vector<Camera*> enabled_;
};

}  // namespace engine
