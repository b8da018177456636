#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"

// One patient in a stage's queue: who the content says they are (statuses, symptom, skin,
// temperature, what they will try), and what the player sees of it (name, photo, mask, skin,
// symptom animation, emotion bubble). It also walks itself off after the verdict.
class Character : public engine::Component {
  public:
    // Who the patient is, set in the content.
    float celcius = 36.6f;
    std::vector<Enums::STATUS> status;
    bool isSick = false;
    Enums::SICKNESS sickness = Enums::SICKNESS::NONE;
    Enums::SKINCOLOR skinColor = Enums::SKINCOLOR::NONE;
    bool hideCelcius = false;
    bool wantEscape = false;
    bool wantBribe = false;
    engine::Ref<Character> charaFight;
    bool wantFight = false;
    bool isMale = true;
    int noChar = 0;

    // The figure's parts, set in the content.
    engine::Ref<engine::Animator> emotAnim;
    // 0: shown when sent to quarantine or caught; 1: when let go or escaped.
    std::vector<engine::Ref<engine::Object>> emoticon = std::vector<engine::Ref<engine::Object>>(2);
    engine::Ref<engine::Object> vfxEmoticon;
    engine::Ref<engine::Object> mask;
    engine::Ref<engine::MeshRenderer> characterMesh;
    std::vector<engine::Ref<engine::Object>> hair;
    std::vector<engine::Ref<engine::Object>> hats;
    std::vector<engine::Ref<engine::Object>> glasses;
    engine::Ref<engine::Object> mustache;

    // Walk state.
    bool isIdle = true;
    bool isDone = false;
    bool isEscape = false;

    const std::string& CharaName() const { return charaName_; }
    const std::optional<engine::Sprite>& CharaSprite() const { return charaSprite_; }
    void CharaSprite(std::optional<engine::Sprite> sprite) { charaSprite_ = std::move(sprite); }
    float Celcius() const { return celcius; }
    const std::vector<Enums::STATUS>& Status() const { return status; }
    bool IsSick() const { return isSick; }
    bool WantBribe() const { return wantBribe; }
    bool IsFakeID() const { return isFakeID_; }
    int CurrentLine() const { return currentLine_; }
    void CurrentLine(int line) { currentLine_ = line; }
    bool IsChecked() const { return isChecked_; }
    void IsChecked(bool checked) { isChecked_ = checked; }
    engine::Animator* Anim() const { return anim_.get(); }
    void Anim(engine::Animator* animator) { anim_ = animator; }
    engine::Object* Pouch() const { return pouch_.get(); }
    void Pouch(engine::Object* pouch) { pouch_ = pouch; }
    engine::Object* HandCuff() const { return handcuff_.get(); }
    void HandCuff(engine::Object* handcuff) { handcuff_ = handcuff; }
    // A verdict walk that has started and not yet arrived.
    bool IsWalkingOff() const { return walkingOff_; }

    void ChangeName();
    // A patient whose status list lacks STAT_NOT_FAKE_ID carries a fake card.
    bool CheckFakeID() const;
    bool CheckMask() const;
    // True when the patient breaks the stage's rule list and must be quarantined.
    bool CheckStatus() const;
    // The rule test on its own: every rule present once in the status list, counted pair by pair.
    static bool BreaksRules(const std::vector<Enums::STATUS>& status,
                            const std::vector<Enums::STATUS>& rules);
    void SetMaterial();

    void AnimationController(Enums::DO_STATUS request);
    void SetAnimIdle();
    // The state at the inspection spot: a healthy idle, or the symptom acted out.
    void AnimationCenter();
    // The sick idle while standing in the line.
    void AnimationIdle();
    void SetEmoticon(int value);
    void SetParticleEmoticon();
    // The walk home or to quarantine after a verdict; its arrival may finish the stage.
    void WalkAfterTest(bool isQuarantine);

    void AccRandomize();
    void ChangeMaterial();

    // Every state a patient's animator must have.
    static const std::vector<const char*>& AnimationStates();
    static const char* SymptomState(Enums::SICKNESS sickness);

  protected:
    void Start() override;

  private:
    bool Has(Enums::STATUS wanted) const;
    void Play(const char* state);
    void WalkOffArrived();

    std::string charaName_;
    std::optional<engine::Sprite> charaSprite_;
    engine::Ref<engine::Animator> anim_;
    engine::Ref<engine::Object> pouch_;
    engine::Ref<engine::Object> handcuff_;
    bool isFakeID_ = false;
    int currentLine_ = 0;
    bool isChecked_ = false;
    bool walkingOff_ = false;
};
