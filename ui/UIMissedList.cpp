/*
 * Writes the stage's wrong verdicts into a scrolling text panel behind an open button. Fill
 * prepares everything at once and leaves the panel shut, so Open and Close only show and hide what
 * is there. Lines makes the text and LineCount estimates its height, so the two must change
 * together.
 */
#include "ui/UIMissedList.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "gameplay/Mistake.h"
#include "gameplay/StageMistakes.h"
#include "ui/UiFeedback.h"

namespace {

constexpr const char* kIndent = "   ";

}  // namespace

void UIMissedList::Awake() {
    if (open) open->onClick.AddListener([this] { Open(); });
    if (close) close->onClick.AddListener([this] { Close(); });
}

std::string UIMissedList::Lines(const std::vector<Mistake>& mistakes) {
    std::string text;
    for (const Mistake& mistake : mistakes) {
        if (!text.empty()) text += '\n';
        text += mistake.name + (mistake.sentHome ? " (sent home)" : " (quarantined)") + '\n' + kIndent +
                mistake.Words();
    }
    return text;
}

// Counts one line for the name plus one or two for the words, indent included: 31 characters and
// the 3 of the indent make 34 and fit, so the mistake takes 2 lines, while 32 characters spill
// over and make it 3.
int UIMissedList::LineCount(const std::vector<Mistake>& mistakes) {
    int count = 0;
    for (const Mistake& mistake : mistakes)
        count += mistake.Words().size() + std::string(kIndent).size() > kLineChars ? 3 : 2;
    return count;
}

void UIMissedList::Fill(const LevelController* level) {
    const StageMistakes* found = StageMistakes::Find(level);
    const std::vector<Mistake> none;
    const std::vector<Mistake>& mistakes = found ? found->list() : none;
    if (panel) panel->SetActive(false);
    if (open) {
        open->object().SetActive(!mistakes.empty());
        if (engine::Text* caption = open->object().GetComponentInChildren<engine::Text>(true))
            caption->SetText("MISSED " + std::to_string(mistakes.size()));
    }
    if (lines) lines->SetText(Lines(mistakes));
    if (engine::RectTransform* rect = content.get()) {
        engine::ScrollRect* view = scroll.get();
        const float shown = view && view->viewport() ? view->viewport()->sizeDelta().y : 0.0f;
        // At least as tall as the view: five mistakes of 2 lines give 10 * 44 = 440, which counts
        // only if the view is lower than that.
        const float height = std::max(shown, float(LineCount(mistakes)) * kLineHeight);
        rect->SetSizeDelta({rect->sizeDelta().x, height});
    }
}

void UIMissedList::Open() {
    UiFeedback::Accept();
    if (panel) panel->SetActive(true);
    // From the first mistake on, however far the last look scrolled.
    if (engine::ScrollRect* view = scroll.get()) {
        view->StopMovement();
        view->SetVerticalNormalizedPosition(1.0f);
    }
}

void UIMissedList::Close() {
    UiFeedback::Accept();
    if (panel) panel->SetActive(false);
}
