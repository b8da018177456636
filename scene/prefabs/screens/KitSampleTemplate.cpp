/*
 * Builds the sample panel: a log box at the bottom and a grid of eight buttons above it. The log
 * component is made first, because the ad and analytics samples each need a pointer to it. A table
 * then pairs each button with a member function of one of those samples, and a loop places the
 * buttons and attaches the calls. All the components live inside the panel's own tree.
 */
#include "scene/prefabs/screens/KitSampleTemplate.h"

#include <array>
#include <functional>

#include "engine/runtime/World.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "services/sample/AdSample.h"
#include "services/sample/AnalyticsSample.h"
#include "services/sample/FirebaseTest.h"
#include "services/sample/LogDisplay.h"

namespace {

constexpr glm::vec2 kButton{480.0f, 130.0f};
// Distance of each column from the middle. With buttons 480 wide the columns run from 20 to 500 on
// either side, which leaves a gap of 40 between them.
constexpr float kColumn = 260.0f;
constexpr float kFirstRow = -330.0f;
constexpr float kRowStep = 160.0f;

// One row of the button table: the object's name, the caption on it, its colour and what a press
// does. The strings are plain pointers, so they should be literals.
struct SampleButton {
    const char* name;
    const char* caption;
    engine::Color color;
    std::function<void()> press;
};

// A press through a weak reference: the panel may be gone by the time a touch arrives.
template <class Panel>
std::function<void()> Press(Panel& panel, void (Panel::*operation)()) {
    // Captures the weak reference and the member pointer by value, so the call does not depend on
    // locals of Build. If the panel is gone, get() yields null and the press does nothing.
    return [target = engine::Ref<Panel>(&panel), operation] {
        if (Panel* live = target.get()) (live->*operation)();
    };
}

}  // namespace

engine::Object& KitSampleTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("KitSample", parent, UiBuilder::kBackdrop);
    engine::Object& panel = root.object();
    ui.AddLabel("Title", &panel, "KIT SAMPLE", UiBuilder::kTop, {0.0f, -150.0f}, {1000.0f, 120.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);

    engine::Image& box =
        ui.AddBox("LogBox", &panel, UiBuilder::kBottom, {0.0f, 560.0f}, {1000.0f, 760.0f}, UiBuilder::kCard);
    engine::Text& text =
        ui.AddLabel("Log", &box.object(), "", UiBuilder::kCentre, {0.0f, 0.0f}, {940.0f, 700.0f},
                    UiBuilder::kSmallSize * 0.8f, UiBuilder::kInk, engine::Text::Alignment::UpperLeft);
    // Messages are the services' own words, never markup.
    text.SetRichText(false);
    auto& logger = text.object().AddComponent<LogDisplay>();
    logger.m_text = &text;

    auto& ads = panel.AddComponent<AdSample>();
    ads.logger = &logger;
    auto& analytics = panel.AddComponent<AnalyticsSample>();
    analytics.logger = &logger;
    panel.AddComponent<FirebaseTest>();

    engine::Object& buttons = ui.AddGroup("Buttons", &panel);
    // Position in this list is position on screen: entries fill the grid left to right, two to a
    // row, so inserting one shifts those after it.
    const std::array<SampleButton, 8> list{{
        {"ShowVideoAds", "SHOW VIDEO", UiBuilder::kGo, Press(ads, &AdSample::ShowVideoAds)},
        {"LoadBannerAds", "LOAD BANNER", UiBuilder::kAccent, Press(ads, &AdSample::LoadBannerAds)},
        {"HideBanner", "HIDE BANNER", UiBuilder::kAccent, Press(ads, &AdSample::HideBanner)},
        {"ShowBanner", "SHOW BANNER", UiBuilder::kAccent, Press(ads, &AdSample::ShowBanner)},
        {"LoadInterstitial", "LOAD INTERSTITIAL", UiBuilder::kMuted, Press(ads, &AdSample::LoadInterstitial)},
        {"ShowInterstitial", "SHOW INTERSTITIAL", UiBuilder::kMuted, Press(ads, &AdSample::ShowInterstitial)},
        {"LogFBEvent", "TEST EVENT", UiBuilder::kGold, Press(analytics, &AnalyticsSample::LogFBEvent)},
        {"LogFBEvent2", "TEST EVENT 2", UiBuilder::kGold, Press(analytics, &AnalyticsSample::LogFBEvent2)},
    }};
    for (size_t i = 0; i < list.size(); ++i) {
        const SampleButton& entry = list[i];
        // Even indices go left and odd ones right, and i / 2 is a whole-number division that gives
        // the row. Entry 5 is therefore in the right column of row 2, at y = -330 - 320 = -650.
        const glm::vec2 at{(i % 2 == 0 ? -kColumn : kColumn), kFirstRow - kRowStep * float(i / 2)};
        ui.AddButton(entry.name, &buttons, entry.caption, UiBuilder::kTop, at, kButton, entry.color,
                     UiBuilder::kSmallSize)
            .onClick.AddListener(entry.press);
    }
    return panel;
}
