/*
 * Lights a stage button's star marks.
 */
#include "ui/StageButton.h"

void StageButton::SetStar(int32_t st) {
    // This range also keeps the index inside the three-element array.
    if (st < 1 || st > 3) return;
    for (int32_t i = 0; i < st; ++i)
        if (star[size_t(i)]) star[size_t(i)]->SetActive(true);
}
