/*
 * Builds the result screen as one content group that holds an earnings phase, a vaccine phase and
 * a funding card, and fills UIResult with pointers to the parts it drives. The helpers share state
 * through that component, so their order counts: the missed list needs the earnings phase that
 * BuildEarnings stored. Many parts start hidden or blank, to be shown or filled at run time.
 * Object names matter as much as the pointers, because the Animator finds the content, the phases,
 * the card and the stars by path.
 */
#include "scene/prefabs/screens/ResultTemplate.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/art/UiArt.h"
#include "scene/prefabs/screens/MissedListTemplate.h"
#include "scene/prefabs/screens/ScreenAnimations.h"
#include "scene/prefabs/screens/ShortNoteTemplate.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/ShortNote.h"
#include "ui/UIResult.h"

namespace {

// An earnings row: its caption on the left and its value, filled in by the screen, on the right.
void Row(UiBuilder& ui, engine::Object& list, UIResult& screen, size_t index, const char* caption, float y) {
    // Offsets are to the centres of the boxes. The caption, 520 wide at 260 from the left, starts
    // flush with the row's left edge; the value, 320 wide at -160 from the right, ends flush with
    // the right edge. That leaves 20 of the 860 between them, so widening one means narrowing the
    // other.
    engine::Object& row = ui.AddNode(caption, &list, UiBuilder::kTop, {0.0f, y}, {860.0f, 90.0f});
    ui.AddLabel("Caption", &row, caption, {0.0f, 0.5f}, {260.0f, 0.0f}, {520.0f, 80.0f}, UiBuilder::kBodySize,
                UiBuilder::kMuted, engine::Text::Alignment::MiddleLeft);
    // The same index serves the value and its row, so the screen can fill and show an earning by
    // one number.
    screen.earningText[index] =
        &ui.AddLabel("Value", &row, "", {1.0f, 0.5f}, {-160.0f, 0.0f}, {320.0f, 80.0f}, UiBuilder::kBodySize,
                     UiBuilder::kLight, engine::Text::Alignment::MiddleRight);
    screen.earningObj[index] = &row;
    row.SetActive(false);
}

// A funding bar: a dark track with a fill that grows from the left.
engine::Image& FundingBar(UiBuilder& ui, engine::Object& parent, float y) {
    engine::Image& track =
        ui.AddBox("Bar", &parent, UiBuilder::kTop, {0.0f, y}, {820.0f, 64.0f}, UiBuilder::kShade);
    track.SetRaycastTarget(false);
    // The fill is laid over the whole track and shows only the share set as its fill amount, so
    // progress does not change its size. Callers keep this image, not the track.
    engine::Image& fill = ui.AddPanel("Fill", &track.object(), UiBuilder::kGo);
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillAmount(0.0f);
    fill.SetRaycastTarget(false);
    return fill;
}

void BuildEarnings(UiBuilder& ui, engine::Object& content, UIResult& screen) {
    engine::Object& earnings = ui.AddGroup("Earnings", &content);
    screen.earningPhase = &earnings;
    ui.AddLabel("Title", &earnings, "SHIFT OVER", UiBuilder::kTop, {0.0f, -220.0f}, {1000.0f, 130.0f},
                UiBuilder::kTitleSize)
        .SetBold(true);
    const UiArt& art = ui.world().Get<UiArt>();
    for (int i = 0; i < 3; ++i) {
        // Slots stand 250 apart about the middle: i = 0, 1, 2 gives x = -250, 0, 250. The dark
        // slot stays put and the gold star is its child, so the opening animation can scale the
        // star alone. ScreenAnimations::Result spells out the names StarSlot1 to StarSlot3 and
        // "Star" in its paths, so a rename has to be made there too.
        engine::Image& back =
            ui.AddPicture("StarSlot" + std::to_string(i + 1), &earnings, art.Star(), UiBuilder::kTop,
                          {float(i - 1) * 250.0f, -440.0f}, {200.0f, 200.0f}, UiBuilder::kShade);
        back.SetRaycastTarget(false);
        engine::Image& star = ui.AddPanel("Star", &back.object(), UiBuilder::kGold);
        star.SetSprite(art.Star());
        star.SetRaycastTarget(false);
        // The opening animation scales a star but does not activate it, so one that the screen
        // leaves inactive stays out of sight.
        star.object().SetActive(false);
        screen.stars.push_back(&star.object());
    }
    screen.awesomeText = &ui.AddLabel("Rating", &earnings, "", UiBuilder::kTop, {0.0f, -620.0f},
                                      {1000.0f, 110.0f}, UiBuilder::kTitleSize * 0.8f, UiBuilder::kGold);
    screen.awesomeText->SetBold(true);

    // Rows 90 high at steps of 100 leave gaps of 10. The last, centred at -350, ends 395 down in a
    // list of 440, so a fifth row would need a taller list.
    engine::Object& list =
        ui.AddNode("Earnings", &earnings, UiBuilder::kTop, {0.0f, -950.0f}, {900.0f, 440.0f});
    // The numbers are slots in earningText and earningObj, so they must agree with the order in
    // which UIResult uses them.
    Row(ui, list, screen, 0, "Patients", -50.0f);
    Row(ui, list, screen, 1, "Bribes", -150.0f);
    Row(ui, list, screen, 2, "Quarantined", -250.0f);
    Row(ui, list, screen, 3, "Sent home", -350.0f);
    screen.coinText = &ui.AddLabel("Total", &earnings, "Total: 0", UiBuilder::kTop, {0.0f, -1240.0f},
                                   {1000.0f, 90.0f}, UiBuilder::kHeadingSize);

    // Each phase's way on is called "NextStage", whichever of them is on show: the earnings phase's
    // leads to the vaccine phase, whose own leads to the next stage.
    screen.nextStage[0] =
        &ui.AddButton("NextStage", &earnings, "CONTINUE", UiBuilder::kBottom, {0.0f, 400.0f},
                      {700.0f, 170.0f}, UiBuilder::kGo, UiBuilder::kHeadingSize);
    // CONTINUE covers 315 to 485 above the bottom edge and this group 270 to 570, so the two
    // overlap if both are shown. Hiding the group takes DOUBLE MONEY and NO THANKS away together.
    engine::Object& watch =
        ui.AddNode("Watch", &earnings, UiBuilder::kBottom, {0.0f, 420.0f}, {1000.0f, 300.0f});
    screen.watchAds = &ui.AddButton("DoubleMoney", &watch, "DOUBLE MONEY", UiBuilder::kTop, {0.0f, -85.0f},
                                    {700.0f, 170.0f}, UiBuilder::kGold, UiBuilder::kHeadingSize);
    // Slot 1 is a second way on from the same phase; slot 0 is CONTINUE above and slot 2 belongs
    // to the vaccine phase.
    screen.nextStage[1] = &ui.AddButton("NextStage", &watch, "NO THANKS", UiBuilder::kBottom, {0.0f, 50.0f},
                                        {420.0f, 100.0f}, UiBuilder::kMuted, UiBuilder::kSmallSize);
}

// A donation button with its cover, a sibling drawn over it: a cover catches the finger, so a button
// that may not be pressed is never reached.
void Donation(UiBuilder& ui, engine::Object& parent, UIResult& screen, size_t index, float x) {
    // The caption and both object names take the amount from kDonations, so a change to that table
    // carries through. The same index picks the slots of the button and its cover, which keeps
    // each pair together.
    const std::string amount = std::to_string(UIResult::kDonations[index]);
    const glm::vec2 at{x, -1200.0f};
    const glm::vec2 size{380.0f, 150.0f};
    screen.vaccine[index] = &ui.AddButton("Donate" + amount, &parent, "DONATE $" + amount, UiBuilder::kTop,
                                          at, size, UiBuilder::kAccent, UiBuilder::kBodySize);
    // Nearly opaque, so its words do not run into the caption beneath.
    engine::Image& cover = ui.AddBox("Cover" + amount, &parent, UiBuilder::kTop, at, size,
                                     UiBuilder::kBackdrop.WithAlpha(0.95f));
    // Why the button is out of use, in words: the grey alone would not tell. Along the bottom edge, clear
    // of the caption, which the text pass draws over any cover.
    ui.AddLabel("Why", &cover.object(), "", UiBuilder::kBottom, {0.0f, 26.0f}, {size.x, 44.0f}, 32.0f,
                UiBuilder::kGold)
        .SetBold(true);
    // Hidden to begin with, so the button can be reached until the cover is shown.
    screen.donateComplete[index] = &cover.object();
    cover.object().SetActive(false);
}

void BuildVaccine(UiBuilder& ui, engine::Object& content, UIResult& screen) {
    engine::Object& phase = ui.AddGroup("Vaccine", &content);
    screen.vaccinePhase = &phase;
    // The earnings phase comes first, so this one waits inactive. The "VaccineEnter" state only
    // scales it; activating it is a separate step.
    phase.SetActive(false);
    ui.AddLabel("Title", &phase, "OUTBREAK", UiBuilder::kTop, {0.0f, -220.0f}, {1000.0f, 130.0f},
                UiBuilder::kTitleSize, UiBuilder::kStop)
        .SetBold(true);
    const UiArt& art = ui.world().Get<UiArt>();
    // The array's size sets the count, but the layout knows two places: index 0 goes left and any
    // other goes right, so a third picture would land on the second.
    for (size_t i = 0; i < screen.virus.size(); ++i) {
        engine::Image& picture =
            ui.AddPicture("Virus" + std::to_string(i + 1), &phase, art.Viruses().front(), UiBuilder::kTop,
                          {i == 0 ? -260.0f : 260.0f, -470.0f}, {240.0f, 240.0f}, engine::Color::White());
        picture.SetRaycastTarget(false);
        picture.SetPreserveAspect(true);
        screen.virus[i] = &picture;
    }
    screen.virusSpr = art.Viruses();
    screen.virusName = &ui.AddLabel("VirusName", &phase, "", UiBuilder::kTop, {0.0f, -618.0f},
                                    {1000.0f, 64.0f}, UiBuilder::kBodySize, UiBuilder::kGold);
    screen.virusName->SetBold(true);
    screen.donateText = &ui.AddLabel("Fund", &phase, "", UiBuilder::kTop, {0.0f, -720.0f}, {1000.0f, 160.0f},
                                     UiBuilder::kHeadingSize);
    // There are two bars, each with its percentage: fillDonate and fillText belong to this phase,
    // filledDonate and filledText to the card from BuildBarState.
    screen.fillDonate = &FundingBar(ui, phase, -860.0f);
    screen.fillText = &ui.AddLabel("Percent", &phase, "0%", UiBuilder::kTop, {0.0f, -950.0f}, {600.0f, 80.0f},
                                   UiBuilder::kBodySize, UiBuilder::kLight);
    screen.vaccineComplete = &ui.AddLabel("Cured", &phase, "", UiBuilder::kTop, {0.0f, -1050.0f},
                                          {1000.0f, 90.0f}, UiBuilder::kBodySize, UiBuilder::kGo);
    // Centres 440 apart with buttons 380 wide leave a gap of 60 in the middle.
    Donation(ui, phase, screen, 0, -220.0f);
    Donation(ui, phase, screen, 1, 220.0f);
    screen.contPhase = &ui.AddButton("Check", &phase, "CHECK FUNDS", UiBuilder::kTop, {0.0f, -1390.0f},
                                     {500.0f, 120.0f}, UiBuilder::kMuted, UiBuilder::kBodySize);
    screen.nextStage[2] = &ui.AddButton("NextStage", &phase, "NEXT STAGE", UiBuilder::kBottom, {0.0f, 360.0f},
                                        {700.0f, 170.0f}, UiBuilder::kGo, UiBuilder::kHeadingSize);
}

// The funding so far, shown over the top of the vaccine phase when a check finds it short.
void BuildBarState(UiBuilder& ui, engine::Object& content, UIResult& screen) {
    // Built after both phases and as their sibling, so it is drawn over them. It covers 150 to 510
    // below the top, and with its raycasts off the card itself does not stop a touch.
    engine::Image& card =
        ui.AddBox("Funding", &content, UiBuilder::kTop, {0.0f, -330.0f}, {940.0f, 360.0f}, UiBuilder::kCard);
    card.SetRaycastTarget(false);
    screen.fundingView = &card.object();
    card.object().SetActive(false);
    engine::Text& heading = ui.AddLabel("Heading", &card.object(), "", UiBuilder::kTop, {0.0f, -70.0f},
                                        {900.0f, 90.0f}, UiBuilder::kHeadingSize, UiBuilder::kInk);
    heading.SetBold(true);
    screen.fundingHeading = &heading;
    screen.filledDonate = &FundingBar(ui, card.object(), -180.0f);
    screen.filledText = &ui.AddLabel("Percent", &card.object(), "0%", UiBuilder::kTop, {0.0f, -280.0f},
                                     {600.0f, 80.0f}, UiBuilder::kBodySize, UiBuilder::kInk);
}

}  // namespace

engine::Object& ResultTemplate::Build(engine::World& world, engine::Object* parent) {
    UiBuilder ui(world);
    engine::Image& root = ui.AddPanel("Result", parent, UiBuilder::kBackdrop.WithAlpha(0.94f));
    engine::Object& content = ui.AddGroup("Content", &root.object());
    auto& screen = root.object().AddComponent<UIResult>();

    BuildEarnings(ui, content, screen);
    BuildVaccine(ui, content, screen);
    BuildBarState(ui, content, screen);
    // Runs after BuildEarnings, which sets earningPhase; any earlier and this would dereference an
    // empty pointer. The panel goes on the root and not in the content, so the content's slide and
    // the phases' scaling leave it alone.
    MissedListTemplate::Build(ui, *screen.earningPhase.get(), root.object(), screen);
    // Under the funding bar, which is what the player waits for.
    screen.nudge = &ShortNoteTemplate::Build(ui, root.object(), "Nudge", {0.0f, -110.0f}, UiBuilder::kCard,
                                             UiBuilder::kInk, false);
    // The money and the shop button hang on the content and not on a phase, so switching phases
    // leaves them on show.
    screen.money = &ui.AddLabel("Money", &content, "Your Money: $0", UiBuilder::kTop, {0.0f, -90.0f},
                                {1000.0f, 80.0f}, UiBuilder::kBodySize, UiBuilder::kMuted);
    screen.shop = &ui.AddButton("Shop", &content, "SHOP", UiBuilder::kBottom, {0.0f, 150.0f},
                                {500.0f, 130.0f}, UiBuilder::kGold, UiBuilder::kBodySize);
    // Paths start from the root, which carries the Animator, and must spell the names given to the
    // objects: "Content/Funding" is the card from BuildBarState.
    screen.anim = &root.object().AddComponent<engine::Animator>(
        ScreenAnimations::Result("Content", "Content/Earnings", "Content/Vaccine", "Content/Funding"));
    return root.object();
}
