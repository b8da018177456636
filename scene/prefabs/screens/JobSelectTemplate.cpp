/*
 * Builds the job browser: a title, stacked pages of which one is visible, the two page buttons,
 * and Play and Home. UIJobSelect is added before the pages because the size of its page array
 * decides how many are made. The page buttons are bound here, while Play and Home are only handed
 * over as pointers.
 */
#include "scene/prefabs/screens/JobSelectTemplate.h"

#include <string>

#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UIJobSelect.h"

engine::Object& JobSelectTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("JobSelect", parent, UiBuilder::kBackdrop);
    auto& screen = root.object().AddComponent<UIJobSelect>();
    ui.AddLabel("Title", &root.object(), "JOBS", UiBuilder::kTop, {0.0f, -260.0f}, {1000.0f, 130.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    // One name for each entry of the screen's page array. The loop below indexes this list by that
    // array's size, so a larger array needs more names here.
    static constexpr const char* kJobs[] = {"Checkpoint doctor", "Field medic", "Lab researcher"};
    for (size_t i = 0; i < screen.page.size(); ++i) {
        engine::Image& page = ui.AddBox("Page" + std::to_string(i + 1), &root.object(), UiBuilder::kCentre,
                                        {0.0f, 120.0f}, {760.0f, 900.0f}, UiBuilder::kCard);
        ui.AddLabel("Name", &page.object(), kJobs[i], UiBuilder::kCentre, {0.0f, 0.0f}, {700.0f, 200.0f},
                    UiBuilder::kHeadingSize, UiBuilder::kInk);
        // The pages lie on the same spot, so only the first starts active.
        page.object().SetActive(i == 0);
        screen.page[i] = &page.object();
    }
    // Made after the pages on purpose: its inner edge at -365 reaches 15 units over the page's
    // edge at -380, and it must draw on top.
    screen.prevPage = &ui.AddButton("PrevPage", &root.object(), "<", UiBuilder::kCentre, {-440.0f, 120.0f},
                                    {150.0f, 220.0f}, UiBuilder::kMuted, UiBuilder::kTitleSize);
    screen.nextPage = &ui.AddButton("NextPage", &root.object(), ">", UiBuilder::kCentre, {440.0f, 120.0f},
                                    {150.0f, 220.0f}, UiBuilder::kMuted, UiBuilder::kTitleSize);
    screen.play = &ui.AddButton("Play", &root.object(), "PLAY", UiBuilder::kBottom, {0.0f, 420.0f},
                                UiBuilder::kWideButton, UiBuilder::kGo, UiBuilder::kHeadingSize);
    screen.home = &ui.AddButton("Home", &root.object(), "HOME", UiBuilder::kBottom, {0.0f, 220.0f},
                                {500.0f, 130.0f}, UiBuilder::kMuted, UiBuilder::kBodySize);
    // The page buttons belong to the layout, not to the screen's own bindings.
    UIJobSelect* self = &screen;
    // The listeners keep a bare pointer to the component on the root. The buttons are children of
    // that root, so they belong to the same tree as the screen they call.
    screen.prevPage->onClick.AddListener([self] { self->PrevPage(); });
    screen.nextPage->onClick.AddListener([self] { self->NextPage(); });
    return root.object();
}
