/*
 * Gives a patient a name, look and animation, judges them against the stage's rules and walks them
 * off after the verdict. Start reads the status list once for the fake ID and the mask, then picks
 * the animation and the skin. AccRandomize and ChangeMaterial draw accessories, clothes, hair
 * colour and the matching portrait. The flags isSick, isIdle, isDone and isEscape decide which
 * animation requests take effect. WalkAfterTest ends the patient's turn, and each path through it
 * that finds a GameManager leads to FinishStage, at once or on arrival.
 */
#include "gameplay/Character.h"

#include <algorithm>

#include "content/ResourceManager.h"
#include "core/Const.h"
#include "core/GameManager.h"
#include "core/KOZ.h"
#include "engine/platform/Random.h"
#include "engine/runtime/TweenEngine.h"
#include "engine/runtime/World.h"
#include "gameplay/Facing.h"
#include "gameplay/LevelController.h"
#include "gameplay/PatientPalette.h"
#include "gameplay/RuleTest.h"

using Enums::DO_STATUS;
using Enums::SICKNESS;
using Enums::STATUS;

namespace {

constexpr double kTurn = 0.3;
constexpr double kWalkOff = 2.0;
// Material slots of the body: 0 skin, 1 and 2 clothes, 3 trousers, 4 hair, 5 eyes, 6 shoes.
constexpr size_t kClothPrimarySlot = 1;
constexpr size_t kClothSecondarySlot = 2;
constexpr size_t kPantsSlot = 3;
constexpr size_t kHairSlot = 4;
constexpr size_t kShoesSlot = 6;

void Show(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.get()) o->SetActive(active);
}

}  // namespace

const std::vector<const char*>& Character::AnimationStates() {
    static const std::vector<const char*> states = {
        Const::ANIM_APPROVED, Const::ANIM_REJECTED, Const::ANIM_FITWALK,   Const::ANIM_FITIDLE1,
        Const::ANIM_FITIDLE2, Const::ANIM_FITIDLE3, Const::ANIM_FITIDLE4,  Const::ANIM_SICKIDLE,
        Const::ANIM_SICKWALK, Const::ANIM_COUGH,    Const::ANIM_DIZZY,     Const::ANIM_TREMBLE,
        Const::ANIM_CUFFIDLE, Const::ANIM_CUFFWALK, Const::ANIM_CHESTHURT, Const::ANIM_LAUGHING,
        Const::ANIM_BRIBING,
    };
    return states;
}

// A fever shares the clip of a rejected patient. NONE and values without a case fall back to the
// plain sick idle.
const char* Character::SymptomState(SICKNESS sickness) {
    switch (sickness) {
        case SICKNESS::IS_TREMBLE:
            return Const::ANIM_TREMBLE;
        case SICKNESS::IS_COUGH:
            return Const::ANIM_COUGH;
        case SICKNESS::IS_CHESTHURT:
            return Const::ANIM_CHESTHURT;
        case SICKNESS::IS_DIZZY:
            return Const::ANIM_DIZZY;
        case SICKNESS::IS_FEVER:
            return Const::ANIM_REJECTED;
        case SICKNESS::NONE:
            break;
    }
    return Const::ANIM_SICKIDLE;
}

// The status list must be filled before this runs: the fake ID flag and the mask are worked out
// from it here, and a later change to the list doesn't update them by itself.
void Character::Start() {
    ChangeName();
    isFakeID_ = CheckFakeID();
    Show(mask, CheckMask());
    AnimationCenter();
    SetMaterial();
}

void Character::ChangeName() {
    const auto& pool = PatientPalette::Names(ResourceManager::Instance(), isMale);
    if (pool.empty()) return;
    // The upper bound is exclusive, so a pool of 5 gives 0 to 4.
    int index = world().Get<engine::Random>().Range(0, int(pool.size()));
    charaName_ = pool[size_t(index)];
}

bool Character::Has(STATUS wanted) const {
    return std::find(status.begin(), status.end(), wanted) != status.end();
}

bool Character::CheckFakeID() const {
    // The list holds what is in order, so a missing entry means a fake ID. An empty list therefore
    // gives a fake ID and no mask.
    return !Has(STATUS::STAT_NOT_FAKE_ID);
}

bool Character::CheckMask() const {
    return Has(STATUS::STAT_WEARING_MASK);
}

bool Character::BreaksRules(const std::vector<STATUS>& status, const std::vector<STATUS>& rules) {
    return RuleTest::Breaks(status, rules);
}

// True means that the patient breaks a rule. The GameManager's level comes first, then one found
// among the parents; with neither there are no rules to break and the answer is false.
bool Character::CheckStatus() const {
    GameManager* game = GameManager::Instance();
    LevelController* level = game ? game->levelController() : nullptr;
    if (!level) level = object().GetComponentInParent<LevelController>();
    if (!level) return false;
    return RuleTest::Breaks(status, level->statusNeeded, level->StatusNeededLength());
}

void Character::SetMaterial() {
    engine::MeshRenderer* body = characterMesh.get();
    if (!body) return;
    // Slot 0 must exist before the skin is written. ChangeMaterial leaves that slot alone, so the
    // two can run in either order.
    if (body->materials.empty()) body->materials.resize(1);
    body->materials[0] = PatientPalette::Skin(ResourceManager::Instance(), skinColor);
}

void Character::Play(const char* state) {
    if (engine::Animator* animator = anim_.get()) animator->Play(state);
}

void Character::AnimationController(DO_STATUS request) {
    switch (request) {
        case DO_STATUS::WALK:
            Play(isSick ? Const::ANIM_SICKWALK : Const::ANIM_FITWALK);
            break;
        case DO_STATUS::IDLE:
            if (isSick)
                Play(Const::ANIM_SICKIDLE);
            else
                SetAnimIdle();
            break;
        case DO_STATUS::CUFF_WALK:
            Play(Const::ANIM_CUFFWALK);
            break;
        case DO_STATUS::CUFF_IDLE:
            Play(Const::ANIM_CUFFIDLE);
            break;
        case DO_STATUS::BRIBING:
            Play(Const::ANIM_BRIBING);
            break;
    }
}

void Character::SetAnimIdle() {
    static constexpr const char* idles[] = {Const::ANIM_FITIDLE1, Const::ANIM_FITIDLE2, Const::ANIM_FITIDLE3,
                                            Const::ANIM_FITIDLE4};
    // Draws 1 to 4, which become indexes 0 to 3.
    int pick = world().Get<engine::Random>().Range(1, 5);
    Play(idles[pick - 1]);
}

void Character::AnimationCenter() {
    // A patient who is done or escaping keeps the current animation, so a late call can't replace
    // the walk.
    if (isDone || isEscape) return;
    if (!isSick) {
        SetAnimIdle();
        return;
    }
    Play(SymptomState(sickness));
}

void Character::AnimationIdle() {
    // Healthy patients are left alone here; AnimationCenter is where they get an idle.
    if (isIdle && isSick && !isDone) Play(SymptomState(sickness));
}

void Character::SetEmoticon(int value) {
    if (engine::Animator* bubble = emotAnim.get()) bubble->Play("PopOut");
    // The bubble has popped out by now even if the value matches no emoticon.
    if (value < 0 || size_t(value) >= emoticon.size()) return;
    Show(emoticon[size_t(value)], true);
}

void Character::SetParticleEmoticon() {
    Show(vfxEmoticon, true);
}

void Character::WalkAfterTest(bool isQuarantine) {
    auto& tweens = world().Get<engine::TweenEngine>();
    // Must come before the new turn and move: an older tween would pull against the walk, and
    // killing later would stop the walk itself.
    tweens.KillTweens(transform());
    isIdle = false;
    // Set before the walk starts, so AnimationCenter and AnimationIdle stop putting a symptom over
    // it.
    isDone = true;

    GameManager* game = GameManager::Instance();
    engine::Object* target = game ? (isQuarantine ? game->quarantine.get() : game->home.get()) : nullptr;
    if (!target) {
        // Nowhere to walk to: the walk is over before it began, and the stage must still be able to end.
        walkingOff_ = false;
        if (game) game->FinishStage();
        return;
    }
    walkingOff_ = true;
    glm::vec3 goal = target->transform().position();
    // The turn takes 0.3 seconds and the walk 2.
    Facing::Turn(transform(), goal, kTurn);
    AnimationController(DO_STATUS::WALK);
    // Captured as a reference that is checked on arrival, since the patient may be gone before the
    // walk ends.
    engine::Ref<Character> self(this);
    tweens.Move(transform(), goal, kWalkOff).SetEase(engine::Ease::InOutSine).OnComplete([self] {
        if (Character* patient = self.get()) patient->WalkOffArrived();
    });
}

void Character::WalkOffArrived() {
    // Cleared before FinishStage, so that anything it sets off finds the walk over.
    walkingOff_ = false;
    if (GameManager* game = GameManager::Instance()) game->FinishStage();
}

void Character::AccRandomize() {
    auto& random = world().Get<engine::Random>();
    int H = int(hair.size());
    int T = int(hats.size());
    int G = int(glasses.size());
    // Out-of-range indexes show nothing, so the draws below need no check of their own against
    // short lists.
    auto showAt = [](const std::vector<engine::Ref<engine::Object>>& list, int index) {
        if (index >= 0 && size_t(index) < list.size()) Show(list[size_t(index)], true);
    };
    // The draws run eight past the list, and nine of them (0 to 8) mean the plain hair with a hat: a
    // special hairdo or a bare hat is the exception in the line, not the rule.
    if (H > 0) {
        // With 5 hair pieces this draws 0 to 12: 9 to 12 show pieces 1 to 4, the other nine values
        // show piece 1 with a hat. Entry 0 is not picked, nor is it for hats or glasses.
        int r = random.Range(0, H + 8);
        if (r >= 9) {
            showAt(hair, r - 8);
        } else {
            showAt(hair, 1);
            // Range(1, T) has a value to give only from two hats on.
            if (T >= 2) showAt(hats, random.Range(1, T));
        }
    } else {
        // With 4 hats this draws 0 to 11, and 9 to 11 show hats 1 to 3: three chances in twelve.
        int r = random.Range(0, T + 8);
        if (r >= 9) showAt(hats, r - 8);
    }
    int r = random.Range(0, G + 8);
    if (r >= 9) showAt(glasses, r - 8);
    // One man in three gets a mustache; for women the draw is skipped, so they use one random
    // number fewer.
    if (isMale && random.Range(0, 3) == 2) Show(mustache, true);
}

void Character::ChangeMaterial() {
    engine::MeshRenderer* body = characterMesh.get();
    if (!body) return;
    const ResourceManager* registry = ResourceManager::Instance();
    auto& random = world().Get<engine::Random>();
    using Outfit = PatientPalette::Outfit;
    auto draw = [&](Outfit outfit, int* picked = nullptr) -> PatientPalette::MaterialPtr {
        const auto& pool = PatientPalette::Outfits(registry, outfit);
        // An empty pool yields a null material and leaves picked untouched, so h below stays 0.
        if (pool.empty()) return nullptr;
        int index = random.Range(0, int(pool.size()));
        if (picked) *picked = index;
        return pool[size_t(index)];
    };

    // Works on a copy, which carries over the slots that aren't drawn: 0 for the skin and 5 for
    // the eyes.
    std::vector<PatientPalette::MaterialPtr> slots = body->materials;
    // Slot 6 is the highest written, so at least seven are needed.
    if (slots.size() <= kShoesSlot) slots.resize(kShoesSlot + 1);
    slots[kClothPrimarySlot] = draw(Outfit::ClothPrimary);
    slots[kClothSecondarySlot] = draw(Outfit::ClothSecondary);
    slots[kPantsSlot] = draw(Outfit::Pants);
    int h = 0;
    // The index is kept as well as the material, because the portrait is chosen by hair colour
    // too.
    slots[kHairSlot] = draw(Outfit::Hair, &h);
    slots[kShoesSlot] = draw(Outfit::Shoes);
    // Every piece is coloured, shown or not, so it doesn't matter whether AccRandomize runs before
    // or after.
    for (const auto& piece : hair) {
        engine::Object* object = piece.get();
        auto* renderer = object ? object->GetComponent<engine::MeshRenderer>() : nullptr;
        if (renderer) renderer->materials.assign(1, slots[kHairSlot]);
    }
    int photo = PatientPalette::PortraitIndex(noChar, h, isMale);
    // Without a portrait the earlier charaSprite_ stays, and the new materials are still applied
    // below.
    if (auto portrait = PatientPalette::Portrait(registry, photo))
        charaSprite_ = std::move(portrait);
    else
        KOZ::LogWarning("No portrait " + std::to_string(photo) + " for face model " + std::to_string(noChar));
    body->materials = std::move(slots);
}
