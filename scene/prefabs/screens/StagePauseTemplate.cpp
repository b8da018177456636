/*
 * Adds the pause button, two passing notes and the pause panel to a gameplay screen, and leaves
 * pointers to them in the UIGameplay it is given. The three parts are built by separate calls
 * because they hang on different parents and must be layered by the caller. Nothing is wired to a
 * button press here; the components receive pointers and act on them elsewhere.
 */
#include "scene/prefabs/screens/StagePauseTemplate.h"

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/prefabs/screens/ShortNoteTemplate.h"
#include "scene/prefabs/screens/UiBuilder.h"
#include "ui/MissedTag.h"
#include "ui/ShortNote.h"
#include "ui/UIGameplay.h"
#include "ui/UIPause.h"

void StagePauseTemplate::BuildPauseButton(UiBuilder& ui, engine::Object& topBar, UIGameplay& screen) {
    screen.pause = &ui.AddButton("Pause", &topBar, "PAUSE", UiBuilder::kTop, {0.0f, -95.0f}, {200.0f, 130.0f},
                                 UiBuilder::kMuted, UiBuilder::kSmallSize);
}

void StagePauseTemplate::BuildNotes(UiBuilder& ui, engine::Object& root, UIGameplay& screen) {
    // Just under the top bar, over the head of the patient who is walking off.
    ShortNote& tagNote = ShortNoteTemplate::Build(ui, root, "MissedTag", {0.0f, 400.0f}, UiBuilder::kCard,
                                                  UiBuilder::kInk, true);
    // MissedTag shares the holder with the ShortNote and keeps a pointer to it, so the two live
    // and go together.
    auto& tag = tagNote.object().AddComponent<MissedTag>();
    tag.note = &tagNote;
    screen.missedTag = &tag;
    // On the patient, where a swipe starts.
    screen.nudge = &ShortNoteTemplate::Build(ui, root, "Nudge", {0.0f, 120.0f}, UiBuilder::kBackdrop,
                                             UiBuilder::kLight, false);
}

void StagePauseTemplate::BuildPausePanel(UiBuilder& ui, engine::Object& root, UIGameplay& screen) {
    engine::Object& holder = ui.AddGroup("Pause", &root);
    // UIPause sits on the holder, not on the panel that is switched off below. The component
    // therefore stays on an active object while the pause panel is hidden.
    auto& pause = holder.AddComponent<UIPause>();
    // Covers the stage, so no swipe or button behind it is taken while the stage stands still.
    engine::Image& shade = ui.AddPanel("Panel", &holder, UiBuilder::kShade);
    engine::Object& panel = shade.object();
    engine::Image& card =
        ui.AddBox("Card", &panel, UiBuilder::kCentre, {0.0f, 0.0f}, {760.0f, 1080.0f}, UiBuilder::kCard);
    engine::Object& body = card.object();
    ui.AddLabel("Title", &body, "PAUSED", UiBuilder::kTop, {0.0f, -110.0f}, {700.0f, 120.0f},
                UiBuilder::kTitleSize, UiBuilder::kInk)
        .SetBold(true);
    pause.resume = &ui.AddButton("Resume", &body, "RESUME", UiBuilder::kTop, {0.0f, -280.0f},
                                 UiBuilder::kWideButton, UiBuilder::kGo, UiBuilder::kHeadingSize);
    pause.settings = &ui.AddButton("Settings", &body, "SETTINGS", UiBuilder::kTop, {0.0f, -460.0f},
                                   UiBuilder::kWideButton, UiBuilder::kAccent, UiBuilder::kHeadingSize);
    pause.home = &ui.AddButton("Home", &body, "HOME", UiBuilder::kBottom, {0.0f, 120.0f},
                               UiBuilder::kWideButton, UiBuilder::kMuted, UiBuilder::kHeadingSize);

    // Fills the gap between two buttons on the 1080-high card. Measured from the card's centre,
    // SETTINGS ends at 0 and HOME begins at -340, while this group runs from -5 to -335. Moving
    // either button or adding a row means working this out again.
    engine::Object& switches =
        ui.AddNode("Switches", &body, UiBuilder::kCentre, {0.0f, -170.0f}, {640.0f, 330.0f});
    const char* names[] = {"Sound", "Music", "Vibration"};
    const char* captions[] = {"SOUND", "MUSIC", "VIBRATION"};
    // Rows are 110 apart, so their centres lie at -55, -165 and -275 and three rows fill the 330
    // units of the group. Both name arrays hold three entries and are indexed by the same counter,
    // so switchButtons must not grow beyond them.
    for (size_t i = 0; i < pause.switchButtons.size(); ++i)
        pause.switchButtons[i] = &ui.AddButton(names[i], &switches, captions[i], UiBuilder::kTop,
                                               {0.0f, -55.0f - 110.0f * float(i)}, {560.0f, 96.0f},
                                               UiBuilder::kBackdrop, UiBuilder::kBodySize);
    // Closed to begin with, apart from the panel's own state: showing the panel does not by itself
    // open the switches.
    switches.SetActive(false);
    pause.switches = &switches;
    pause.panel = &panel;
    panel.SetActive(false);
    screen.pausePanel = &pause;
}
