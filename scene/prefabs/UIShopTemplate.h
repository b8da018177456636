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

    // The panel sits this far below its place while the room view shows.
    static constexpr float kPanelDrop = 900.0f;

    static engine::Object& Build(engine::World& world, engine::Object* parent);
};
