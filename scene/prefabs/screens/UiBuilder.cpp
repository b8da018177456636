/*
 * Creates the widgets of the screens by layering small steps: a bare rectangle, then its
 * placement, then an image or text, then the behaviour of a button or bar. Each helper calls the
 * simpler one below it, so a change low down reaches every widget above it. Objects are created
 * through the world and returned by reference, with the builder keeping nothing but its reference
 * to that world. Colour choice is worked out from contrast, so captions follow the fill they stand
 * on.
 */
#include "scene/prefabs/screens/UiBuilder.h"

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "scene/art/UiArt.h"

// Every widget starts here. The RectTransform is added at once because AddGroup and AddNode fetch
// it straight afterwards and use the pointer without a check.
engine::Object& UiBuilder::AddRect(const std::string& name, engine::Object* parent) {
    engine::Object& object = world_.CreateObject(name, parent);
    object.AddComponent<engine::RectTransform>();
    return object;
}

engine::Object& UiBuilder::AddGroup(const std::string& name, engine::Object* parent) {
    engine::Object& object = AddRect(name, parent);
    object.GetComponent<engine::RectTransform>()->FillParent();
    return object;
}

engine::Object& UiBuilder::AddNode(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size) {
    engine::Object& object = AddRect(name, parent);
    object.GetComponent<engine::RectTransform>()->Place(anchor, position, size);
    return object;
}

engine::Image& UiBuilder::AddPanel(const std::string& name, engine::Object* parent,
                                   const engine::Color& color) {
    auto& image = AddGroup(name, parent).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Image& UiBuilder::AddImage(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                                   glm::vec2 position, glm::vec2 size, const engine::Color& color) {
    auto& image = AddNode(name, parent, anchor, position, size).AddComponent<engine::Image>();
    image.SetColor(color);
    return image;
}

engine::Image& UiBuilder::AddBox(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                                 glm::vec2 position, glm::vec2 size, const engine::Color& color) {
    engine::Image& image =
        AddPicture(name, parent, world_.Get<UiArt>().RoundedBox(), anchor, position, size, color);
    // Slicing stretches the middle of the shared picture and leaves its corners unscaled, so boxes
    // of different sizes keep the same rounding.
    image.SetType(engine::Image::Type::Sliced);
    return image;
}

engine::Image& UiBuilder::AddPicture(const std::string& name, engine::Object* parent,
                                     const engine::Sprite& sprite, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size, const engine::Color& color) {
    engine::Image& image = AddImage(name, parent, anchor, position, size, color);
    image.SetSprite(sprite);
    return image;
}

engine::Text& UiBuilder::AddLabel(const std::string& name, engine::Object* parent, const std::string& text,
                                  glm::vec2 anchor, glm::vec2 position, glm::vec2 size, float fontSize,
                                  const engine::Color& color, engine::Text::Alignment alignment) {
    auto& label = AddNode(name, parent, anchor, position, size).AddComponent<engine::Text>();
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(alignment);
    return label;
}

engine::Color UiBuilder::ReadableOn(const engine::Color& fill) {
    // A tie goes to kLight. The result is exactly one of the two constants, which AddButton relies
    // on when it compares the ink with kInk.
    return engine::Color::ContrastRatio(kLight, fill) >= engine::Color::ContrastRatio(kInk, fill) ? kLight
                                                                                                  : kInk;
}

engine::Color UiBuilder::LegibleOn(const engine::Color& color, const engine::Color& background, float ratio) {
    const engine::Color toward = ReadableOn(background);
    engine::Color out = color;
    // The contrast is tested before each step, so a colour that already meets the ratio comes back
    // unchanged. Each step mixes from the original colour, not from the last result, which keeps
    // the steps an even 5%: step 4 is a mix of 0.2. If no earlier step is enough, step 20 returns
    // the light or dark end itself, even if that still falls short of the ratio.
    for (int step = 1; step <= 20 && engine::Color::ContrastRatio(out, background) < ratio; ++step)
        out = engine::Color::Lerp(color, toward, float(step) / 20.0f);
    return out;
}

engine::Button& UiBuilder::AddButton(const std::string& name, engine::Object* parent,
                                     const std::string& caption, glm::vec2 anchor, glm::vec2 position,
                                     glm::vec2 size, const engine::Color& color, float fontSize) {
    engine::Image& face = AddBox(name, parent, anchor, position, size, color);
    auto& button = face.object().AddComponent<engine::Button>();
    button.SetTargetGraphic(&face);
    // Without a caption there is no "Label" child, and the button keeps its default state colours.
    // StageButtonTemplate uses this to put its own text on the face.
    if (!caption.empty()) {
        const engine::Color ink = ReadableOn(color);
        engine::Text& label =
            AddLabel("Label", &face.object(), caption, kCentre, {0.0f, 0.0f}, size, fontSize, ink);
        label.SetBold(true);
        // A see-through face would let a dark ground take a dark caption's contrast away; such a
        // button shows it is off by dimming only.
        if (ink == kInk) {
            // Works on a copy and sets it back whole, so the other state colours stay as they were
            // and only the alpha of the disabled one changes.
            engine::ColorBlock colors = button.colors();
            colors.disabled.a = 1.0f;
            button.SetColors(colors);
        }
    }
    return button;
}

engine::Slider& UiBuilder::AddBar(const std::string& name, engine::Object* parent, glm::vec2 anchor,
                                  glm::vec2 position, glm::vec2 size, const engine::Color& back,
                                  const engine::Color& fill) {
    engine::Image& background = AddBox(name, parent, anchor, position, size, back);
    background.SetRaycastTarget(false);
    // The fill starts as a plain rectangle over the whole background, so it takes the background's
    // sprite and slicing to get the same round ends.
    engine::Image& bar = AddPanel("Fill", &background.object(), fill);
    bar.SetSprite(background.sprite());
    bar.SetType(engine::Image::Type::Sliced);
    bar.SetRaycastTarget(false);
    auto& slider = background.object().AddComponent<engine::Slider>();
    slider.SetRange(0.0f, 1.0f);
    slider.SetFillRect(bar.object().GetComponent<engine::RectTransform>());
    // The bar only displays a value. Turning the tint off as well keeps the non-interactable state
    // from recolouring it.
    slider.SetInteractable(false);
    slider.tintTransition = false;
    // The starting value is set after the range and fill rectangle are in place, and without
    // telling any listener.
    slider.SetValueWithoutNotify(0.0f);
    return slider;
}
