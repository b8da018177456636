#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class Slider;
class World;
}  // namespace engine

// What the screen templates are built from: every widget gets a RectTransform placed on an anchor of
// its parent, and the game's flat look (colours, type sizes, button shapes) is decided here once, so
// the screens stay consistent with each other.
class UiBuilder {
  public:
    // Colours of the flat look: a dark clinic blue, with green for go, red for stop.
    static constexpr engine::Color kBackdrop{0.09f, 0.13f, 0.2f, 1.0f};
    static constexpr engine::Color kCard{0.96f, 0.97f, 0.98f, 1.0f};
    static constexpr engine::Color kInk{0.12f, 0.14f, 0.18f, 1.0f};
    static constexpr engine::Color kLight{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color kAccent{0.15f, 0.6f, 0.95f, 1.0f};
    static constexpr engine::Color kGo{0.2f, 0.72f, 0.38f, 1.0f};
    static constexpr engine::Color kStop{0.9f, 0.26f, 0.24f, 1.0f};
    static constexpr engine::Color kGold{1.0f, 0.78f, 0.16f, 1.0f};
    static constexpr engine::Color kMuted{0.55f, 0.6f, 0.68f, 1.0f};
    // Secondary text on the dark grounds, where kMuted would be too faint to read.
    static constexpr engine::Color kSoftLight{0.82f, 0.84f, 0.87f, 1.0f};
    static constexpr engine::Color kShade{0.0f, 0.0f, 0.0f, 0.6f};

    // Canvas units on the 1080 × 1920 reference canvas.
    static constexpr float kTitleSize = 96.0f;
    static constexpr float kHeadingSize = 64.0f;
    static constexpr float kBodySize = 48.0f;
    static constexpr float kSmallSize = 40.0f;
    static constexpr glm::vec2 kWideButton{640.0f, 160.0f};
    static constexpr glm::vec2 kSquareButton{180.0f, 180.0f};

    // Anchors, as fractions of the parent.
    static constexpr glm::vec2 kCentre{0.5f, 0.5f};
    static constexpr glm::vec2 kTop{0.5f, 1.0f};
    static constexpr glm::vec2 kBottom{0.5f, 0.0f};
    static constexpr glm::vec2 kTopLeft{0.0f, 1.0f};
    static constexpr glm::vec2 kTopRight{1.0f, 1.0f};
    static constexpr glm::vec2 kBottomLeft{0.0f, 0.0f};
    static constexpr glm::vec2 kBottomRight{1.0f, 0.0f};

    explicit UiBuilder(engine::World& world) : world_(world) {}

    engine::World& world() const { return world_; }

    // An invisible rectangle covering its parent: a screen root or a group to show and hide at once.
    engine::Object& AddGroup(const std::string& name, engine::Object* parent);
    // An invisible rectangle of fixed size on an anchor of its parent.
    engine::Object& AddNode(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size);
    // A coloured rectangle covering its parent; it catches touches, so nothing behind it gets them.
    engine::Image& AddPanel(const std::string& name, engine::Object* parent, const engine::Color& color);
    engine::Image& AddImage(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                            glm::vec2 position, glm::vec2 size, const engine::Color& color);
    // An image with round corners.
    engine::Image& AddBox(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                          glm::vec2 position, glm::vec2 size, const engine::Color& color);
    // An image showing one of the shared pictures at its place.
    engine::Image& AddPicture(const std::string& name, engine::Object* parent, const engine::Sprite& sprite,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              const engine::Color& color);
    // kLight or kInk, whichever stands out more from `fill`.
    static engine::Color ReadableOn(const engine::Color& fill);
    // `color` taken just far enough towards kInk (or kLight, on a dark ground) to stand `ratio` to 1
    // against `background`: a coloured text that must keep its hue and still be read.
    static engine::Color LegibleOn(const engine::Color& color, const engine::Color& background,
                                   float ratio = 4.5f);
    engine::Text& AddLabel(const std::string& name, engine::Object* parent, const std::string& text,
                           glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                           const engine::Color& color = kLight,
                           engine::Text::Alignment alignment = engine::Text::Alignment::MiddleCenter);
    // A round-cornered coloured button with its caption in a child "Label", light or dark, whichever
    // reads better on the button's colour.
    engine::Button& AddButton(const std::string& name, engine::Object* parent, const std::string& caption,
                              glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                              const engine::Color& color, float fontSize = kBodySize);
    // A round-cornered bar showing a value from 0 to 1: a background, and a fill in a child "Fill" that the
    // slider stretches up to its value. Not operated by a finger.
    engine::Slider& AddBar(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                           glm::vec2 position, glm::vec2 size, const engine::Color& back,
                           const engine::Color& fill);

  private:
    engine::Object& AddRect(const std::string& name, engine::Object* parent);

    engine::World& world_;
};
