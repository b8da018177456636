#include "gameplay/Character.h"

#include <algorithm>

void Character::Start() {
    isFakeID_ = CheckFakeID();
}

bool Character::Has(Enums::STATUS wanted) const {
    return std::find(status.begin(), status.end(), wanted) != status.end();
}

bool Character::CheckFakeID() const {
    return !Has(Enums::STATUS::STAT_NOT_FAKE_ID);
}

bool Character::CheckMask() const {
    return Has(Enums::STATUS::STAT_WEARING_MASK);
}
