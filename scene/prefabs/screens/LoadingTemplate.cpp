/*
 * Builds the loading screen: a backdrop with a content group that holds the name, the tagline, the
 * loading text and the bar. UILoading on the root receives the text, the bar and the animator, and
 * drives them from there.
 */
#include "scene/prefabs/screens/LoadingTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UILoading.h"

engine::Object& LoadingTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("Loading", parent, UiBuilder::kBackdrop);
    engine::Object& content = ui.AddGroup("Content", &root.object());
    ui.AddLabel("Title", &content, "CHECKPOINT", UiBuilder::kCentre, {0.0f, 260.0f}, {1000.0f, 140.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    ui.AddLabel("Tagline", &content, "Inspect. Decide. Keep the city safe.", UiBuilder::kCentre,
                {0.0f, 150.0f}, {1000.0f, 80.0f}, UiBuilder::kBodySize, UiBuilder::kMuted);
    engine::Text& text = ui.AddLabel("LoadingText", &content, "LOADING", UiBuilder::kCentre, {0.0f, -160.0f},
                                     {600.0f, 80.0f}, UiBuilder::kHeadingSize);
    engine::Slider& bar = ui.AddBar("LoadingBar", &content, UiBuilder::kCentre, {0.0f, -280.0f},
                                    {760.0f, 48.0f}, UiBuilder::kShade, UiBuilder::kAccent);

    auto& screen = root.object().AddComponent<UILoading>();
    // The clip takes its closing time from UILoading's own constant, so the animation and the code
    // that counts on its length stay in step when that value changes.
    screen.anim =
        &root.object().AddComponent<engine::Animator>(ScreenAnimations::Loading(UILoading::kCloseSeconds));
    screen.loading = &text;
    screen.loadingBar = &bar;
    return root.object();
}
