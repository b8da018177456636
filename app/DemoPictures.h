#pragma once

#include <filesystem>

// The no-display demo's camera: the game is drawn offscreen only for the frame a picture is taken of.
class DemoPictures {
  public:
    virtual ~DemoPictures() = default;
    // Draws the next frame (one tick of the clock) and writes it to `file`; false when it could not.
    virtual bool Shoot(const std::filesystem::path& file) = 0;
};
