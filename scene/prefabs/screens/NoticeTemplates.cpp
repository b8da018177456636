/*
 * Builds three modal cards through one shared helper, which lays out the objects and hands back
 * pointers to the parts that differ. Each public method then adds its own screen component to the
 * root, passes it those parts and returns the root. The helper also puts the Animator on the root,
 * so a method that looks it up must do so after the helper has run.
 */
#include "scene/prefabs/screens/NoticeTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/art/UiArt.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/UIStageNotice.h"
#include "ui/UIVaccine.h"
#include "ui/UIVaccined.h"

namespace {

// The two notices share a look: a card over a dark shade with a heading, a picture, the text and
// one button.
struct Notice {
    // Borrowed pointers into the objects just built: the struct owns none of them and serves only
    // while a notice is being wired.
    engine::Image* root;
    engine::Image* picture;
    engine::Text* detail;
    engine::Button* confirm;
};

Notice BuildNotice(UiBuilder& ui, engine::Object* parent, const char* name, const char* heading,
                   const engine::Color& accent, const char* button) {
    engine::Image& root = ui.AddPanel(name, parent, UiBuilder::kShade);
    engine::Image& panel = ui.AddBox("Panel", &root.object(), UiBuilder::kCentre, {0.0f, 0.0f},
                                     {940.0f, 1100.0f}, UiBuilder::kCard);
    engine::Object& box = panel.object();
    // The button takes the accent as it is, but the heading passes it through LegibleOn with the
    // card's colour, as its words stand directly on the card.
    ui.AddLabel("Heading", &box, heading, UiBuilder::kTop, {0.0f, -100.0f}, {900.0f, 110.0f},
                UiBuilder::kHeadingSize, UiBuilder::LegibleOn(accent, UiBuilder::kCard))
        .SetBold(true);
    // The first sprite fills the picture to begin with, so Viruses() must not be empty. With
    // offsets to centres, the picture spans 190 to 490 below the card's top and the text 510 to
    // 770, which leaves 20 between them.
    engine::Image& picture =
        ui.AddPicture("Picture", &box, ui.world().Get<UiArt>().Viruses().front(), UiBuilder::kTop,
                      {0.0f, -340.0f}, {300.0f, 300.0f}, engine::Color::White());
    picture.SetRaycastTarget(false);
    picture.SetPreserveAspect(true);
    engine::Text& detail = ui.AddLabel("Detail", &box, "", UiBuilder::kTop, {0.0f, -640.0f}, {860.0f, 260.0f},
                                       UiBuilder::kBodySize, UiBuilder::kInk);
    engine::Button& confirm = ui.AddButton("Confirm", &box, button, UiBuilder::kBottom, {0.0f, 130.0f},
                                           UiBuilder::kWideButton, accent, UiBuilder::kHeadingSize);
    // Only the child named "Panel" is scaled, so the shade stays full size behind it; renaming
    // that box means changing this path too. No close event is passed, so "Close" raises none.
    root.object().AddComponent<engine::Animator>(ScreenAnimations::Popup("Panel"));
    return {&root, &picture, &detail, &confirm};
}

}  // namespace

engine::Object& NoticeTemplates::BuildVirus(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    Notice notice = BuildNotice(ui, parent, "Virus", "NEW VIRUS!", UiBuilder::kStop, "GOT IT");
    // Text and picture both start from a first entry: BuildNotice took the picture from the front
    // of Viruses().
    notice.detail->SetText(UIVaccine::Details().front());
    auto& screen = notice.root->object().AddComponent<UIVaccine>();
    screen.anim = notice.root->object().GetComponent<engine::Animator>();
    screen.virus = notice.picture;
    // The screen gets the whole set, so it can put another virus in the picture.
    screen.virusSpr = world.Get<UiArt>().Viruses();
    screen.detail = notice.detail;
    screen.confirm = notice.confirm;
    return notice.root->object();
}

engine::Object& NoticeTemplates::BuildVaccines(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    Notice notice = BuildNotice(ui, parent, "Vaccines", "VIRUS EXTERMINATED", UiBuilder::kGo, "CONTINUE");
    notice.detail->SetText("Congratulations!!\n You cured all patients");
    auto& screen = notice.root->object().AddComponent<UIVaccined>();
    screen.anim = notice.root->object().GetComponent<engine::Animator>();
    screen.detail = notice.detail;
    screen.confirm = notice.confirm;
    return notice.root->object();
}

engine::Object& NoticeTemplates::BuildStageNotice(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    // The detail text stays blank here, unlike in the other two notices.
    Notice notice = BuildNotice(ui, parent, "StageNotice", "STAGE UNAVAILABLE", UiBuilder::kStop, "OK");
    // Nothing broke out: no virus to show, only the words.
    notice.picture->object().SetActive(false);
    auto& screen = notice.root->object().AddComponent<UIStageNotice>();
    screen.detail = notice.detail;
    screen.confirm = notice.confirm;
    return notice.root->object();
}
