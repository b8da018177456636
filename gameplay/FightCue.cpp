/*
 * Checks each frame whether its own patient is the current one in a running fight, then plays the
 * brawl once and reports its end through AfterFight, which sends both fighters to quarantine.
 */
#include "gameplay/FightCue.h"

#include "core/GameManager.h"
#include "engine/runtime/Waits.h"
#include "gameplay/Character.h"
#include "gameplay/LevelController.h"

namespace {

void PlayFight(Character* patient) {
    if (engine::Animator* animator = patient ? patient->Anim() : nullptr)
        animator->Play(FightCue::kFightState);
}

void PlayWalk(Character* patient) {
    if (patient) patient->AnimationController(Enums::DO_STATUS::WALK);
}

}  // namespace

void FightCue::Update() {
    if (started_) return;
    GameManager* game = GameManager::Instance();
    auto* level = object().GetComponentInParent<LevelController>();
    Character* self = GetComponent<Character>();
    if (!game || !level || !self || !game->IsFighting() || level->CurrentCharacter() != self) return;
    // Set before the routine starts and not cleared here, so later frames cannot start a second
    // brawl.
    started_ = true;
    StartRoutine(_Brawl());
}

engine::Routine FightCue::_Brawl() {
    Character* self = GetComponent<Character>();
    PlayFight(self);
    PlayFight(self ? self->charaFight.get() : nullptr);
    co_await engine::WaitForSeconds(fightLength);
    auto* level = object().GetComponentInParent<LevelController>();
    if (level) level->AfterFight();
    // Looked up again after the wait instead of being kept across it.
    self = GetComponent<Character>();
    PlayWalk(self);
    PlayWalk(self ? self->charaFight.get() : nullptr);
}
