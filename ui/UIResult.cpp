#include "ui/UIResult.h"

#include <string>

#include "content/AudioManager.h"
#include "core/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gameplay/LevelController.h"
#include "ui/UIManager.h"
#include "ui/UiFeedback.h"

namespace {

int StageStars() {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->levelController() : nullptr;
    return level ? level->TempStar() : 0;
}

void SetRow(const engine::Ref<engine::Object>& row, const engine::Ref<engine::Text>& text,
            const std::string& value) {
    if (text) text->SetText(value);
    if (row) row->SetActive(true);
}

}  // namespace

const char* UIResult::Rating(int stars) {
    static constexpr const char* kLines[] = {"TRY AGAIN!", "Try Harder!", "Not Bad!", "Awesome!"};
    return stars >= 0 && stars <= 3 ? kLines[stars] : "";
}

void UIResult::Awake() {
    if (!anim) anim = GetComponent<engine::Animator>();
    if (nextStage) nextStage->onClick.AddListener([this] { NextStage(); });
    if (shop) shop->onClick.AddListener([this] { Shop(); });
}

void UIResult::EnableUIResult() {
    star = 0;
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (!game || !ui) return;
    UiFeedback::Sound(Enums::SFX::WIN);
    int earned = game->patientsMoney + game->bribeMoney + game->jobMoney;
    if (coinText) coinText->SetText("Total: " + std::to_string(earned));
    if (money) money->SetText("Your Money: $" + std::to_string(game->Money()));

    for (const auto& mark : stars)
        if (mark) mark->SetActive(false);
    for (const auto& row : earningObj)
        if (row) row->SetActive(false);
    int rating = StageStars();
    for (int i = 0; i < rating && size_t(i) < stars.size(); ++i)
        if (stars[size_t(i)]) stars[size_t(i)]->SetActive(true);
    if (awesomeText) awesomeText->SetText(Rating(rating));

    if (game->patientsMoney > 0)
        SetRow(earningObj[0], earningText[0], "$" + std::to_string(game->patientsMoney));
    SetRow(earningObj[2], earningText[2], std::to_string(ui->quarantined) + "x");
    SetRow(earningObj[3], earningText[3], std::to_string(ui->cleared) + "x");
    SetRow(earningObj[1], earningText[1], "$" + std::to_string(game->bribeMoney));
    ui->cleared = 0;
    ui->quarantined = 0;
}

void UIResult::StarSFX() {
    ++star;
    static constexpr Enums::SFX kSounds[] = {Enums::SFX::STAR_1, Enums::SFX::STAR_2, Enums::SFX::STAR_3};
    if (star <= 3 && StageStars() >= star) UiFeedback::Sound(kSounds[star - 1]);
}

void UIResult::Shop() {
    UiFeedback::Accept();
    if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolumeSilence();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(Enums::UISTATE::SHOP, 0);
}

void UIResult::NextStage() {
    UiFeedback::Accept();
    if (AudioManager* audio = AudioManager::Instance()) audio->BeatVolumeSilence();
    if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0.0f, true, false);
}
