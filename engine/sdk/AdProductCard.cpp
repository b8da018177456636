/*
 * Chooses a product for a placement and draws its card from plain images and texts. For hashes the
 * placement name into an index of a fixed table; Build then lays out picture, name, tagline,
 * action and badge. Block and Line place these parts by fractions of their parent, so the card
 * scales with the picture it lies on. They also turn touch handling off, which leaves the tap to
 * the button underneath.
 */
#include "engine/sdk/AdProductCard.h"

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

#include "engine/runtime/World.h"
#include "engine/scene/Transform.h"
#include "engine/sdk/AdOverlayFrame.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The order and number of entries decide which product a placement gets, so adding or moving one
// reshuffles them. The views point at string literals and stay valid for the whole run.
const std::array<AdProductCard::Product, 4> kProducts{{
    {"Sunny Spoon Cafe", "Breakfast that keeps up with your shift", "ORDER NOW",
     Color::FromBytes(255, 170, 60), Color::FromBytes(168, 62, 20)},
    {"Pebble Trail Boots", "Made for the long walk home", "SHOP NOW", Color::FromBytes(120, 200, 130),
     Color::FromBytes(30, 110, 50)},
    {"Bubble Grove", "Pop, match and unwind. Free to play", "PLAY FREE", Color::FromBytes(190, 140, 230),
     Color::FromBytes(100, 40, 150)},
    {"Clearsky Tea", "Brewed slow, poured fast", "LEARN MORE", Color::FromBytes(90, 200, 200),
     Color::FromBytes(0, 100, 95)},
}};

constexpr Color kCardColor{0.98f, 0.98f, 0.97f, 1.0f};
constexpr Color kInk{0.1f, 0.11f, 0.14f, 1.0f};
constexpr Color kSoftInk{0.28f, 0.3f, 0.36f, 1.0f};
constexpr Color kBadge{1.0f, 0.84f, 0.2f, 1.0f};

// FNV-1a: the same on every machine, unlike std::hash.
std::uint32_t Fingerprint(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    // The cast to an unsigned byte matters: plain char is signed on some platforms, and bytes
    // above 127 would then hash differently. Overflow of the 32-bit product wraps, as the hash
    // intends.
    for (const char c : text)
        hash = (hash ^ std::uint8_t(c)) * 16777619u;
    return hash;
}

Image& Block(World& world, const char* name, Object& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
             const Color& color) {
    Image& image = AdOverlayFrame::Child(world, name, parent).AddComponent<Image>();
    image.rectTransform()->SetAnchors(anchorMin, anchorMax);
    // Zero offsets make the rectangle exactly the anchored fraction of the parent.
    image.rectTransform()->SetOffsets({0, 0}, {0, 0});
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

Text& Line(World& world, const char* name, Object& parent, std::string_view text, float size,
           glm::vec2 anchorMin, glm::vec2 anchorMax, const Color& color) {
    Text& label = AdOverlayFrame::Label(world, name, parent, std::string(text), size);
    label.rectTransform()->SetAnchors(anchorMin, anchorMax);
    label.rectTransform()->SetOffsets({0, 0}, {0, 0});
    label.SetAlignment(Text::Alignment::MiddleCenter);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// A logo-like mark on the product's ground: a turned square with a smaller one inside.
void Picture(World& world, Object& card, const AdProductCard::Product& product) {
    Image& ground = Block(world, "Picture", card, {0.06f, 0.44f}, {0.94f, 0.95f}, product.tint);
    Object& mark = AdOverlayFrame::Child(world, "Mark", ground.object());
    // A fixed 300 units square, centred, whatever the size of the ground around it.
    mark.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 300});
    mark.transform().SetLocalEulerAngles({0, 0, 45});
    Image& outer = mark.AddComponent<Image>();
    outer.SetColor(Color::Lerp(product.tint, Color::White(), 0.6f));
    outer.SetRaycastTarget(false);
    // A child of the mark, so it turns with it; 0.3 to 0.7 of 300 gives a square of 120.
    Block(world, "Core", mark, {0.3f, 0.3f}, {0.7f, 0.7f}, product.button);
}

}  // namespace

const AdProductCard::Product& AdProductCard::For(std::string_view placementName) {
    // With four products the low two bits of the hash decide: "a" hashes to 0xE40C292C, which
    // leaves 0, the first entry.
    return kProducts[Fingerprint(placementName) % kProducts.size()];
}

void AdProductCard::Build(World& world, Object& parent, const Product& product) {
    Image& card = Block(world, "Card", parent, {0.06f, 0.06f}, {0.94f, 0.94f}, kCardColor);
    Object& c = card.object();
    Picture(world, c, product);
    // The bands are stacked by hand without overlap: action 0.06 to 0.16, tagline 0.22 to 0.31,
    // name 0.31 to 0.42, picture from 0.44. Moving one means checking its neighbours.
    Line(world, "Name", c, product.name, 76, {0.04f, 0.31f}, {0.96f, 0.42f}, kInk).SetBold(true);
    Line(world, "Tagline", c, product.tagline, 44, {0.04f, 0.22f}, {0.96f, 0.31f}, kSoftInk);
    // Looks like a button but is just an image; a tap on it counts as a tap on the whole picture.
    Image& action = Block(world, "Action", c, {0.18f, 0.06f}, {0.82f, 0.16f}, product.button);
    Line(world, "Label", action.object(), product.action, 52, {0, 0}, {1, 1}, Color::White()).SetBold(true);
    Image& badge = Block(world, "Badge", c, {0.0f, 1.0f}, {0.0f, 1.0f}, kBadge);
    // Both anchors sit on the top left corner, so the offsets alone give the size: 124 - 24 = 100
    // wide and 84 - 24 = 60 tall, 24 in from each edge.
    badge.rectTransform()->SetOffsets({24, -84}, {124, -24});
    Line(world, "Label", badge.object(), "Ad", 40, {0, 0}, {1, 1}, kInk).SetBold(true);
}

}  // namespace engine
