#pragma once

#include <optional>
#include <vector>

#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class Object;
class World;

// The order the UI is drawn in, back to front, which reversed is the order touches are tested in.
// Canvases go by sort order (ties by hierarchy order); within one, parents draw before their children
// and siblings in sibling order, so the last sibling is on top.
class DrawOrder {
  public:
    struct Item {
        Graphic* graphic = nullptr;
        Canvas* canvas = nullptr;  // the canvas group it draws in
        int sortOrder = 0;
        std::optional<Rect> clip;  // canvas units, from the RectMasks above it
    };

    // Every enabled graphic on an active object under an enabled canvas.
    static std::vector<Item> Collect(const World& world);

  private:
    struct Group {
        Canvas* canvas;
        std::vector<Item> items;
    };
    static void Visit(Object& object, int group, std::optional<Rect> clip, std::vector<Group>& groups);
};

}  // namespace engine
