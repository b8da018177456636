#pragma once

#include <vector>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

// The screens' few pictures, painted in code once per run and shared: white shapes that the images
// tint with their own colour, and the two coloured verdict flashes. Reached as world.Get<UiArt>().
class UiArt {
  public:
    UiArt();

    // A rounded box drawn 9-sliced, so buttons and panels of any size keep round corners.
    const engine::Sprite& RoundedBox() const { return roundedBox_; }
    const engine::Sprite& Circle() const { return circle_; }
    const engine::Sprite& Star() const { return star_; }
    // The six viruses, in their order of appearance.
    const std::vector<engine::Sprite>& Viruses() const { return viruses_; }
    // Clear in the middle, the colour at the edges of the screen.
    const engine::Sprite& QuarantineFlash() const { return quarantineFlash_; }
    const engine::Sprite& HomeFlash() const { return homeFlash_; }

  private:
    engine::Sprite roundedBox_;
    engine::Sprite circle_;
    engine::Sprite star_;
    std::vector<engine::Sprite> viruses_;
    engine::Sprite quarantineFlash_;
    engine::Sprite homeFlash_;
};
