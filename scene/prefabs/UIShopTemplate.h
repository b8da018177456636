#pragma once

namespace engine {
class Object;
class World;
}  // namespace engine

// The shop screen, "Prefabs/UI/Shop": the top bar with Home and the money, the room-view buttons
// (open the shop, play), and the shop panel that slides up with the category carousel: eleven pages
// in category order, three variants each, whose buy button covers the equip button until bought.
class UIShopTemplate {
  public:
    UIShopTemplate() = delete;

    // The panel sits this far below its place while the room view shows: its 760 units and the
    // tallest strip the screen's lower edge may rise by (a banner over a phone's gesture bar), so no
    // part of it is left in view, or under a thumb, at the bottom.
    static constexpr float kPanelDrop = 1200.0f;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
