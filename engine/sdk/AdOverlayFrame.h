#pragma once

#include <string>

#include "engine/scene/Object.h"

namespace engine {

class Button;
class Image;
class Text;
class World;

// What the stand-in's full-screen ads share: a root canvas over everything that survives scene loads,
// a black backdrop, the ad's picture as one big button carrying a made-up product's card
// (AdProductCard), a close button at the top right and a countdown line near the bottom. Each ad adds
// what is its own on top.
class AdOverlayFrame {
  public:
    static constexpr float kMargin = 40.0f;
    static constexpr int kSortOrder = 30000;

    // The overlay's root object, ready for its component.
    static Object& CreateRoot(World& world, const char* name);
    // Lays the frame out under `root`, the countdown's lower edge `countdownBottom` above the screen's.
    static AdOverlayFrame Build(World& world, Object& root, const std::string& placementName,
                                float countdownBottom);

    static Object& Child(World& world, const char* name, Object& parent);
    static Text& Label(World& world, const char* name, Object& parent, std::string text, float size);

    Image* pictureImage = nullptr;
    Button* picture = nullptr;
    Text* countdown = nullptr;
    Button* close = nullptr;
};

}  // namespace engine
