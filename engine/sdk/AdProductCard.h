#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Color.h"

namespace engine {

class Object;
class World;

// What the stand-in's full-screen ads advertise: a made-up product drawn as the card a real ad would
// show (the product's picture, its name, a tagline, a call to action and the small "Ad" mark), so the
// player sees an ad where one belongs. Which product is fixed by the placement, which the card itself
// never shows: that is the developer's business, and the log's.
class AdProductCard {
  public:
    struct Product {
        std::string_view name;
        std::string_view tagline;
        std::string_view action;
        Color tint;    // the picture's ground
        Color button;  // the call to action, dark enough for white text on it
    };

    // The same placement always advertises the same product.
    static const Product& For(std::string_view placementName);
    // Lays the card out over `parent`, filling it less a margin; nothing on it catches touches, so a
    // tap anywhere on it reaches the parent.
    static void Build(World& world, Object& parent, const Product& product);
};

}  // namespace engine
