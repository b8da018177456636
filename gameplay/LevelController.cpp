#include "gameplay/LevelController.h"

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "gameplay/Character.h"

void LevelController::Init() {
    listCharacter_.clear();
    for (Character* character : object().GetComponentsInChildren<Character>(true)) {
        if (&character->object() == &object()) continue;
        character->CurrentLine(int(listCharacter_.size()));
        listCharacter_.emplace_back(character);
    }
    currentCharacter_ = listCharacter_.empty() ? engine::Ref<Character>() : listCharacter_.front();
    statusNeededLength_ = int(statusNeeded.size());
    totalCharacter_ = int(listCharacter_.size());
    if (GameManager* game = GameManager::Instance()) {
        game->TotalPerson(totalCharacter_);
        game->IsSwipe(true);
    }
}

void LevelController::ChangingCurrentCharacter() {
    int stars = TempStar();
    if (stars >= 1)
        if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolume(stars, 1);
    GameManager* game = GameManager::Instance();
    if (game) game->CloseID();

    counterCharacter_ += 1;
    if (Character* current = currentCharacter_.get()) {
        current->IsChecked(true);
        currentCharacter_ = counterCharacter_ < totalCharacter_ ? listCharacter_[size_t(counterCharacter_)]
                                                                : engine::Ref<Character>();
    }
}

int LevelController::TempStar() const {
    GameManager* game = GameManager::Instance();
    if (!game || game->TotalPerson() == 0) return 3;
    double p = double(game->CorrectPerson()) / double(game->TotalPerson()) * 100.0;
    if (p < 25) return 0;
    if (p < 50) return 1;
    if (p < 75) return 2;
    return 3;
}

void LevelController::SetConfetti(bool isActive) {
    if (engine::Object* effect = confetti.get()) effect->SetActive(isActive);
}
