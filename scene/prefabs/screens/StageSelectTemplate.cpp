/*
 * Builds the stage list as a masked pager over a wide strip, with one page for each panel of
 * stages. A drag goes to the ScrollRect, which moves the strip, while ScrollSnappingStage on the
 * same object takes care of where it settles. The UIStageSelect on the root receives the theme
 * label and grid of every page, in page order. The grids are left empty, to be filled after the
 * build.
 */
#include "scene/prefabs/screens/StageSelectTemplate.h"

#include <string>

#include "core/Const.h"
#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/ScrollSnappingStage.h"
#include "ui/UIManager.h"
#include "ui/UIStageSelect.h"
#include "ui/UiGridLayout.h"

namespace {

constexpr float kPageWidth = 1080.0f;
constexpr float kPageHeight = 1200.0f;
// Rounds up, so a last panel that is partly filled still gets a page. With 9 buttons to a panel,
// 10 stages would give (10 + 8) / 9 = 2 panels.
constexpr int kPanels = (Const::TOTAL_STAGE + UIManager::kButtonsPerPanel - 1) / UIManager::kButtonsPerPanel;
constexpr const char* kThemes[] = {"Downtown", "Harbour", "Old Town", "Airport"};

}  // namespace

engine::Object& StageSelectTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("StageSelect", parent, UiBuilder::kBackdrop);
    engine::Object& content = ui.AddGroup("Content", &root.object());
    auto& screen = root.object().AddComponent<UIStageSelect>();
    ui.AddLabel("Title", &content, "STAGES", UiBuilder::kTop, {0.0f, -250.0f}, {800.0f, 130.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    screen.mainMenu = &ui.AddButton("MainMenu", &content, "BACK", UiBuilder::kTopLeft, {150.0f, -100.0f},
                                    {240.0f, 130.0f}, UiBuilder::kMuted, UiBuilder::kBodySize);

    // The clear colour keeps the picture unseen, but the image still catches touches, which the
    // scroll view needs to follow a finger that starts between buttons.
    engine::Image& pager = ui.AddImage("Pager", &content, UiBuilder::kCentre, {0.0f, -60.0f},
                                       {kPageWidth, kPageHeight}, engine::Color::Clear());
    pager.object().AddComponent<engine::RectMask>();
    // The pager lays the pages out round the middle of the strip when it starts.
    engine::Object& strip = ui.AddNode("Pages", &pager.object(), UiBuilder::kCentre, {0.0f, 0.0f},
                                       {kPageWidth * kPanels, kPageHeight});
    auto& scroll = pager.object().AddComponent<engine::ScrollRect>();
    scroll.vertical = false;
    // The pager keeps the pages in range and brings them to rest; the view only follows the finger.
    scroll.movementType = engine::ScrollRect::MovementType::Unrestricted;
    scroll.inertia = false;
    scroll.SetContent(strip.GetComponent<engine::RectTransform>());
    pager.object().AddComponent<ScrollSnappingStage>();

    for (int i = 0; i < kPanels; ++i) {
        engine::Object& page = ui.AddNode("Panel" + std::to_string(i + 1), &strip, UiBuilder::kCentre,
                                          {0.0f, 0.0f}, {kPageWidth, kPageHeight});
        UIStageSelect::StagePanel panel;
        // Themes repeat after the fourth panel, so index 4 shows the first name again. The 4 is
        // the length of kThemes and has to change with it.
        panel.theme = &ui.AddLabel("Theme", &page, kThemes[i % 4], UiBuilder::kTop, {0.0f, -60.0f},
                                   {900.0f, 100.0f}, UiBuilder::kHeadingSize, UiBuilder::kMuted);
        engine::Object& grid =
            ui.AddNode("Stages", &page, UiBuilder::kCentre, {0.0f, -60.0f}, {900.0f, 900.0f});
        grid.AddComponent<UiGridLayout>();
        panel.panelStage = &grid;
        // Pushed in loop order, so the index in stageData is also the page's index in the strip.
        // The copied entry holds pointers to objects that belong to the page.
        screen.stageData.push_back(panel);
    }
    ui.AddLabel("Hint", &content, "Swipe for more stages", UiBuilder::kBottom, {0.0f, 200.0f},
                {900.0f, 80.0f}, UiBuilder::kBodySize, UiBuilder::kMuted);
    // The string is the name given to the group created above, so the two must be renamed
    // together.
    screen.anim = &root.object().AddComponent<engine::Animator>(ScreenAnimations::Slide("Content"));
    return root.object();
}
