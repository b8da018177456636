/*
 * Builds the shop screen: a top bar with the home button and the money, three buttons over the
 * room view, and a bottom panel with a sideways carousel that has a page per category and a card
 * per variant. Build adds the UIShop component first, and the helpers store in it the controls
 * they create. The category and variant numbers are the shared key: they pick the look, title,
 * price and button slot, so these must all keep one order. The animator sits on the root and finds
 * the panel by its object name.
 */
#include "scene/prefabs/UIShopTemplate.h"

#include <memory>
#include <string>

#include "engine/anim/AnimationTrack.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "room/ScrollSnapping.h"
#include "room/ShopPrices.h"
#include "room/UIShop.h"
#include "scene/art/RoomArt.h"
#include "scene/prefabs/screens/UiBuilder.h"

namespace {

using engine::Color;
using engine::Object;
using glm::vec2;

constexpr vec2 kViewport{960.0f, 520.0f};
// A third of the viewport's 960, so three cards fill one page. At 290 wide they leave gaps of 30,
// and the outer edges at -465 and 465 stay inside the mask at -480 and 480.
constexpr float kSlotSpacing = 320.0f;
constexpr vec2 kSlot{290.0f, 500.0f};
constexpr vec2 kActionButton{250.0f, 100.0f};
// Shared by Enter and Close, as both state length and last key time, so the slide ends exactly
// when its state does.
constexpr double kPanelSlide = 0.3;

struct VariantLook {
    const char* name;
    Color swatch;
};

// Takes 0xRRGGBB and is opaque; bits above the lowest 24 are dropped. 0x2f6fd0 splits into 47, 111
// and 208, giving about 0.18, 0.44 and 0.82.
constexpr Color Hex(int hex) {
    return {float((hex >> 16) & 0xff) / 255.0f, float((hex >> 8) & 0xff) / 255.0f, float(hex & 0xff) / 255.0f,
            1.0f};
}

// What each variant is called on its card and the colour it is known by in the room.
constexpr VariantLook kLooks[UIShop::kCategories][SkinDetail::kVariants] = {
    {{"Thermometer", Hex(0x2f6fd0)}, {"Syringe", Hex(0x4cc46a)}, {"First-aid kit", Hex(0xd8312f)}},
    {{"Metal cot", Hex(0x4a7fc1)}, {"Wooden bed", Hex(0xc8372d)}, {"Four-poster", Hex(0x7b4fa6)}},
    {{"Desk", Hex(0xd9b382)}, {"Round table", Hex(0x9c3d2c)}, {"Glass desk", Hex(0xbfe6ff)}},
    {{"Books", Hex(0xb8322a)}, {"Globe", Hex(0x2f74c0)}, {"Computer", Hex(0x24262b)}},
    {{"Health poster", Hex(0x3fa66a)}, {"Framed art", Hex(0x2d7dd2)}, {"Sunset print", Hex(0xf6a04d)}},
    {{"Drawers", Hex(0xd9b382)}, {"Bookshelf", Hex(0x6b4429)}, {"Medicine cabinet", Hex(0xf4f5f7)}},
    {{"Grey rug", Hex(0x8d939b)}, {"Round rug", Hex(0xb23a3a)}, {"Striped rug", Hex(0x1f8a8a)}},
    {{"Pendant", Hex(0x9aa3ad)}, {"Chandelier", Hex(0xd4a640)}, {"Lantern", Hex(0xd9452f)}},
    {{"Mint stripes", Hex(0xbfe3d0)}, {"Cream check", Hex(0xe3d2b0)}, {"Sky", Hex(0x7fb2e5)}},
    {{"Wood boards", Hex(0xa8764a)}, {"Chess tiles", Hex(0x2b2d33)}, {"Marble", Hex(0xd0d2d5)}},
    {{"White", Hex(0xf7f7f2)}, {"Panels", Hex(0xd6d9de)}, {"Night sky", Hex(0x1d2a4f)}},
};

// The three states share their end points: Enter starts where Hidden holds and ends at zero, where
// Close starts, and Close ends back at the hidden position. Played in that order the panel never
// jumps. The tracks address "Panel", so the object made in Build must keep that name.
std::shared_ptr<const engine::AnimatorController> PanelController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    const glm::vec3 down(0.0f, -UIShopTemplate::kPanelDrop, 0.0f);
    // The default state keeps the panel away, so the shop always opens on the room view.
    controller->AddState("Hidden", 0.1)
        .AddTrack(engine::AnimationTrack::LocalPosition("Panel"))
        .Key(0.0, down)
        .Key(0.1, down);
    controller->AddState("Enter", kPanelSlide)
        .AddTrack(engine::AnimationTrack::LocalPosition("Panel"))
        .Key(0.0, down)
        .Key(kPanelSlide, glm::vec3(0.0f));
    controller->AddState("Close", kPanelSlide)
        .AddTrack(engine::AnimationTrack::LocalPosition("Panel"))
        .Key(0.0, glm::vec3(0.0f))
        .Key(kPanelSlide, down);
    return controller;
}

// The test is for a missing price, not for zero: a variant priced 0 still goes through
// SkinDetail's formatting. The qualified call is needed because this function hides the other of
// the same name.
std::string PriceCaption(const SkinDetail& detail, int variant) {
    std::optional<int32_t> price = detail.PriceOf(variant);
    if (!price) return "";
    return SkinDetail::PriceCaption(*price, true);
}

// Fills the button and text slots of detail at index variant, so detail must already carry its
// price, which the buy caption is made from.
void VariantCard(UiBuilder& ui, Object& page, SkinDetail& detail, int category, int variant) {
    // Rows of kLooks follow the category numbers. If kCategories grows without a new row, the
    // table still compiles, but the added entries have null names.
    const VariantLook& look = kLooks[category][variant];
    // Variants 0, 1 and 2 land at -320, 0 and 320; the 1 is the middle index of three and would
    // have to change with the number of variants.
    Object& slot = ui.AddNode("Variant" + std::to_string(variant), &page, UiBuilder::kCentre,
                              {kSlotSpacing * float(variant - 1), 0.0f}, kSlot);
    // Neither the card nor the swatch takes pointer hits, so a drag begun on them can reach the
    // carousel's image behind.
    ui.AddBox("Card", &slot, UiBuilder::kCentre, {0.0f, 0.0f}, kSlot, UiBuilder::kCard)
        .SetRaycastTarget(false);
    ui.AddBox("Swatch", &slot, UiBuilder::kTop, {0.0f, -130.0f}, {220.0f, 200.0f}, look.swatch)
        .SetRaycastTarget(false);
    ui.AddLabel("Name", &slot, look.name, UiBuilder::kTop, {0.0f, -275.0f}, {280.0f, 70.0f},
                UiBuilder::kSmallSize, UiBuilder::kInk);

    engine::Button& equip = ui.AddButton("Equip", &slot, UIShop::kEquip, UiBuilder::kBottom, {0.0f, 70.0f},
                                         kActionButton, UiBuilder::kAccent, UiBuilder::kSmallSize);
    detail.equipSkin[size_t(variant)] = &equip;
    // Relies on AddButton naming its text child "Label"; a rename there has to be matched here.
    detail.equipText[size_t(variant)] = equip.object().Find("Label")->GetComponent<engine::Text>();
    // Drawn after the equip button and as large, so it covers it until the variant is owned; greyed but
    // opaque while the money falls short, so the equip button stays hidden underneath.
    engine::Button& buy = ui.AddButton("Buy", &slot, PriceCaption(detail, variant), UiBuilder::kBottom,
                                       {0.0f, 70.0f}, kActionButton, UiBuilder::kGold, UiBuilder::kSmallSize);
    engine::ColorBlock tints;
    tints.disabled = {0.55f, 0.55f, 0.55f, 1.0f};
    buy.SetColors(tints);
    detail.buySkin[size_t(variant)] = &buy;
}

// Pushes the categories in ascending order, so on an empty list the index in skinDetails equals
// the category number.
void Pages(UiBuilder& ui, Object& pages, UIShop& shop) {
    for (int category = 0; category < UIShop::kCategories; ++category) {
        // Filled completely before it is moved into the list: name and price first, then the
        // buttons from each card. The buttons belong to the scene objects, so moving detail does
        // not disturb them.
        SkinDetail detail;
        detail.name = ScrollSnapping::PageTitle(category);
        detail.price = ShopPrices::For(category);
        // Each page is created at the centre of Pages, and at 1440 it is wider than the 960
        // viewport, while its cards take up only the middle 930.
        Object& page = ui.AddNode(detail.name, &pages, UiBuilder::kCentre, {0.0f, 0.0f},
                                  {kViewport.x * 1.5f, kViewport.y});
        for (int variant = 0; variant < SkinDetail::kVariants; ++variant)
            VariantCard(ui, page, detail, category, variant);
        shop.skinDetails.push_back(std::move(detail));
    }
}

void Dots(UiBuilder& ui, Object& panel, ScrollSnapping& carousel, const RoomArt& art) {
    Object& dots = ui.AddNode("Dots", &panel, UiBuilder::kBottom, {0.0f, 50.0f}, {900.0f, 40.0f});
    for (int i = 0; i < UIShop::kCategories; ++i) {
        // Integer division finds the middle dot: with eleven categories, 11 / 2 = 5 puts dot 0 at
        // -250, dot 5 at 0 and dot 10 at 250. An even count would sit half a step, 25, to the
        // left.
        engine::Image& dot = ui.AddPicture(
            "Dot" + std::to_string(i), &dots, i == 0 ? art.DotOn() : art.DotOff(), UiBuilder::kCentre,
            {50.0f * float(i - UIShop::kCategories / 2), 0.0f}, {30.0f, 30.0f}, UiBuilder::kLight);
        dot.SetRaycastTarget(false);
        carousel.pageImg.emplace_back(&dot);
    }
    // Off comes first and on second; the order matters to whoever indexes this pair. Dot 0 was
    // built with the on sprite to match the opening page.
    carousel.pageSpr = {art.DotOff(), art.DotOn()};
}

void Carousel(UiBuilder& ui, Object& panel, UIShop& shop, const RoomArt& art) {
    // This image is both the tinted backdrop and the viewport that clips and scrolls. In the 760
    // high panel it covers 160 to 680 from the top, leaving room for the title row above and the
    // dots below.
    engine::Image& view = ui.AddImage("Carousel", &panel, UiBuilder::kTop, {0.0f, -420.0f}, kViewport,
                                      UiBuilder::kBackdrop.WithAlpha(0.35f));
    Object& viewport = view.object();
    viewport.AddComponent<engine::RectMask>();
    auto& scroll = viewport.AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    // The carousel does its own settling; a coasting content would fight the snap.
    scroll.inertia = false;
    Object& pages = ui.AddNode("Pages", &viewport, UiBuilder::kCentre, {0.0f, 0.0f}, kViewport);
    scroll.SetContent(pages.GetComponent<engine::RectTransform>());
    Pages(ui, pages, shop);

    auto& carousel = viewport.AddComponent<ScrollSnapping>();
    shop.scrollSnap = &carousel;
    // The title, arrows and dots hang from the panel, not the viewport, so the mask does not clip
    // them and they stay put while the pages scroll.
    carousel.itemText = &ui.AddLabel("Title", &panel, ScrollSnapping::PageTitle(0), UiBuilder::kTop,
                                     {0.0f, -80.0f}, {560.0f, 110.0f}, UiBuilder::kHeadingSize);
    carousel.itemText->SetBold(true);
    carousel.prev = &ui.AddButton("Prev", &panel, "<", UiBuilder::kTop, {-400.0f, -80.0f}, {140.0f, 110.0f},
                                  UiBuilder::kAccent, UiBuilder::kHeadingSize);
    carousel.next = &ui.AddButton("Next", &panel, ">", UiBuilder::kTop, {400.0f, -80.0f}, {140.0f, 110.0f},
                                  UiBuilder::kAccent, UiBuilder::kHeadingSize);
    // The carousel opens on page 0, which has nothing before it; the title above starts from the
    // same page.
    carousel.prev->object().SetActive(false);
    Dots(ui, panel, carousel, art);
}

void TopBar(UiBuilder& ui, Object& root, UIShop& shop) {
    engine::Image& bar = ui.AddImage("TopBar", &root, UiBuilder::kTop, {0.0f, -110.0f}, {1080.0f, 220.0f},
                                     UiBuilder::kBackdrop.WithAlpha(0.75f));
    bar.SetRaycastTarget(false);
    ui.AddLabel("Title", &bar.object(), "SHOP", UiBuilder::kCentre, {0.0f, 0.0f}, {500.0f, 120.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    shop.backHome = &ui.AddButton("Home", &bar.object(), "HOME", {0.0f, 0.5f}, {140.0f, 0.0f},
                                  {220.0f, 130.0f}, UiBuilder::kMuted, UiBuilder::kSmallSize);
    // The sign hugs the number: the amount is written from the sign on, however many digits it has.
    ui.AddLabel("Coin", &bar.object(), "$", {1.0f, 0.5f}, {-340.0f, 0.0f}, {60.0f, 100.0f},
                UiBuilder::kHeadingSize, UiBuilder::kGold, engine::Text::Alignment::MiddleRight);
    // Both labels are anchored to the bar's right edge and meet at -310: the sign spans -370 to
    // -310 aligned right, the amount -310 to -10 aligned left. Moving or resizing one means
    // adjusting the other.
    shop.money = &ui.AddLabel("Money", &bar.object(), "0", {1.0f, 0.5f}, {-160.0f, 0.0f}, {300.0f, 100.0f},
                              UiBuilder::kHeadingSize, UiBuilder::kGold, engine::Text::Alignment::MiddleLeft);
}

}  // namespace

engine::Object& UIShopTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    const RoomArt& art = world.Get<RoomArt>();
    // No backdrop: the doctor's room behind it is what the shop shows.
    Object& root = ui.AddGroup("Shop", parent);
    auto& shop = root.AddComponent<UIShop>();
    TopBar(ui, root, shop);

    // With its centre at 380 and a height of 760, the panel stands on the bottom edge and reaches
    // up to 760.
    engine::Image& panel = ui.AddBox("Panel", &root, UiBuilder::kBottom, {0.0f, 380.0f}, {1080.0f, 760.0f},
                                     UiBuilder::kBackdrop.WithAlpha(0.92f));
    Carousel(ui, panel.object(), shop, art);

    shop.viewShop = &ui.AddButton("ViewShop", &root, "DECORATE", UiBuilder::kBottom, {0.0f, 420.0f},
                                  {600.0f, 150.0f}, UiBuilder::kAccent, UiBuilder::kHeadingSize);
    shop.play = &ui.AddButton("Play", &root, "PLAY", UiBuilder::kBottom, {0.0f, 200.0f}, {700.0f, 180.0f},
                              UiBuilder::kGo, UiBuilder::kTitleSize * 0.8f);
    // Spans 785 to 895 from the bottom, just above the raised panel's top edge at 760, so the two
    // do not overlap.
    shop.viewHome = &ui.AddButton("ViewHome", &root, "ROOM", UiBuilder::kBottom, {360.0f, 840.0f},
                                  {300.0f, 110.0f}, UiBuilder::kMuted, UiBuilder::kBodySize);
    // Placed on the root because the tracks name "Panel", which is a direct child of it.
    shop.anim = &root.AddComponent<engine::Animator>(PanelController());
    return root;
}
