/*
 * Reuses one notice object for each message: Show fills and raises it, Confirm hides it again.
 */
#include "ui/UIStageNotice.h"

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UiFeedback.h"

void UIStageNotice::Awake() {
    if (confirm) confirm->onClick.AddListener([this] { Confirm(); });
}

void UIStageNotice::Show(const std::string& text) {
    if (detail) detail->SetText(text);
    object().SetActive(true);
    object().SetAsLastSibling();
}

void UIStageNotice::Confirm() {
    UiFeedback::Accept();
    object().SetActive(false);
}

bool UIStageNotice::IsShown() const {
    // Parents count too: a notice left active under an inactive parent is not shown.
    return object().activeInHierarchy();
}

std::string UIStageNotice::Text() const {
    return detail ? std::string(detail->text()) : std::string();
}
