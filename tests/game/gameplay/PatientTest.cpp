/*
 * Builds patients from PatientData and checks what the data turns into on the figure: animation
 * states, mask and card, skin, clothes, the card photo and worn equipment. The Patients tests make
 * figures directly in a bare world through Figure(), which also runs a frame. The last tests cover
 * the level list, filled by a routine, and a whole stage booted from JSON, where the board must
 * agree with the first patient in line.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/ResourceManager.h"
#include "core/Const.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/CharacterEquipment.h"
#include "gameplay/Equipment.h"
#include "gameplay/LevelOrganizer.h"
#include "gameplay/PatientPalette.h"
#include "scene/art/PatientLooks.h"
#include "scene/prefabs/PatientFigure.h"
#include "tests/game/gameplay/GameplayFixture.h"

using Enums::DO_STATUS;
using Enums::SICKNESS;
using Enums::STATUS;

namespace {

class Patients : public GameFixture {
  protected:
    // A fixed seed makes draws from the world's generator repeat from run to run, which matters to
    // the tests that sample many idles or outfits.
    Patients() { world->Emplace<engine::Random>(21u); }

    // Each figure gets the next number in line, and one frame runs before the caller sees it. The
    // reference points to a patient owned by the world.
    Character& Figure(const PatientData& data) {
        Character& patient = PatientFigure::Build(*world, nullptr, data, glm::vec3(0.0f), count++);
        Frames(1);
        return patient;
    }
    // Shortcut for tests that care only about health. With no arguments it gives a healthy patient
    // with default data.
    Character& Figure(bool sick = false, SICKNESS sickness = SICKNESS::NONE) {
        PatientData data;
        data.isSick = sick;
        data.sickness = sickness;
        return Figure(data);
    }
    // Starts from zero in each test, since gtest makes a new fixture object every time.
    int count = 0;
};

// A healthy patient's idle is picked from four, so tests accept any of them instead of one exact
// name.
bool IsHealthyIdle(const std::string& state) {
    return state == "Fit_Idle" || state == "Fit_Idle2" || state == "Fit_Idle3" || state == "Fit_Idle4";
}

}  // namespace

TEST_F(Patients, EveryStateTheGamePlaysExists) {
    auto controller = PatientFigure::Controller();
    // FindState gives an index, negative when the name is unknown, so a state that is played but
    // not in the controller fails here under its own name.
    for (const char* state : Character::AnimationStates())
        EXPECT_GE(controller->FindState(state), 0) << state;
    EXPECT_GE(controller->FindState("Cuff_idle"), 0) << "lower-case i, as the content spells it";
    EXPECT_GE(controller->FindBool("isDone"), 0);
    EXPECT_TRUE(controller->Problems().empty());
    EXPECT_GE(PatientFigure::BubbleController()->FindState("PopOut"), 0);
}

TEST_F(Patients, TheSpotShowsTheSymptomAndTheLineTheSickIdle) {
    struct Case {
        bool sick;
        SICKNESS sickness;
        const char* atSpot;  // nullptr: one of the healthy idles
    };
    // The sickness counts only when sick is set: the first row has a fever but idles like a
    // healthy patient. A sick patient with no named sickness gets the general Sick_Idle, and a
    // fever shows as Rejected.
    const Case cases[] = {
        {false, SICKNESS::IS_FEVER, nullptr},        {true, SICKNESS::NONE, "Sick_Idle"},
        {true, SICKNESS::IS_TREMBLE, "Tremble"},     {true, SICKNESS::IS_COUGH, "Cough"},
        {true, SICKNESS::IS_CHESTHURT, "ChestHurt"}, {true, SICKNESS::IS_DIZZY, "Dizzy"},
        {true, SICKNESS::IS_FEVER, "Rejected"},
    };
    for (const Case& c : cases) {
        Character& patient = Figure(c.sick, c.sickness);
        patient.AnimationCenter();
        const std::string& state = patient.Anim()->currentState();
        if (c.atSpot)
            EXPECT_EQ(state, c.atSpot);
        else
            EXPECT_TRUE(IsHealthyIdle(state)) << state;
        patient.AnimationController(DO_STATUS::WALK);
        // Set by hand, because AnimationIdle looks at this flag: while it is false the walk must
        // go on, and once it is true the call may change the state.
        patient.isIdle = false;
        EXPECT_EQ(patient.Anim()->currentState(), c.sick ? "Sick_Walk" : "Fit_Walk");
        patient.AnimationIdle();  // walking: no idle
        EXPECT_EQ(patient.Anim()->currentState(), c.sick ? "Sick_Walk" : "Fit_Walk");
        patient.isIdle = true;
        patient.AnimationIdle();
        // For a sick patient AnimationIdle brings the symptom back, so a coughing one goes from
        // Sick_Walk to Cough. The IDLE command below differs: it gives Sick_Idle whatever the
        // symptom is.
        if (c.sick) {
            EXPECT_EQ(patient.Anim()->currentState(), c.atSpot);
        }
        patient.AnimationController(DO_STATUS::IDLE);
        if (c.sick)
            EXPECT_EQ(patient.Anim()->currentState(), "Sick_Idle");
        else
            EXPECT_TRUE(IsHealthyIdle(patient.Anim()->currentState()));
    }
    Character& patient = Figure(true, SICKNESS::IS_COUGH);
    patient.AnimationController(DO_STATUS::CUFF_WALK);
    EXPECT_EQ(patient.Anim()->currentState(), "Cuff_Walk");
    patient.isDone = true;
    patient.AnimationCenter();
    EXPECT_EQ(patient.Anim()->currentState(), "Cuff_Walk") << "nothing once the walk-off has started";
    // Cleared so that isEscape alone has to hold AnimationCenter back in the next check.
    patient.isDone = false;
    patient.isEscape = true;
    patient.AnimationCenter();
    EXPECT_EQ(patient.Anim()->currentState(), "Cuff_Walk") << "nothing while running away";
    // isEscape is still set here, yet the state changes: the flags block AnimationCenter, not a
    // direct command through AnimationController.
    patient.AnimationController(DO_STATUS::CUFF_IDLE);
    EXPECT_EQ(patient.Anim()->currentState(), "Cuff_idle");
    patient.AnimationController(DO_STATUS::BRIBING);
    EXPECT_EQ(patient.Anim()->currentState(), "Bribing");
}

TEST_F(Patients, AllFourHealthyIdlesComeUp) {
    Character& patient = Figure();
    std::set<std::string> seen;
    // With four equally likely idles, 60 draws would miss a given one about three times in a
    // hundred million. Comparing whole sets also catches a state that isn't one of the four.
    for (int i = 0; i < 60; ++i) {
        patient.SetAnimIdle();
        seen.insert(patient.Anim()->currentState());
    }
    EXPECT_EQ(seen, (std::set<std::string>{"Fit_Idle", "Fit_Idle2", "Fit_Idle3", "Fit_Idle4"}));
}

TEST_F(Patients, TheCardAndTheMaskFollowTheStatuses) {
    struct Case {
        std::vector<STATUS> status;
        bool fake, mask;
    };
    // A card is fake when STAT_NOT_FAKE_ID is absent, so an empty list means a fake card and no
    // mask. The last row puts both statuses behind another one to show that their place in the
    // list doesn't matter.
    const Case cases[] = {
        {{}, true, false},
        {{STATUS::STAT_WEARING_MASK}, true, true},
        {{STATUS::STAT_NOT_FAKE_ID}, false, false},
        {{STATUS::STAT_NOT_SICK_COUGH, STATUS::STAT_NOT_FAKE_ID, STATUS::STAT_WEARING_MASK}, false, true},
    };
    for (const Case& c : cases) {
        PatientData data;
        data.status = c.status;
        Character& patient = Figure(data);
        EXPECT_EQ(patient.IsFakeID(), c.fake);
        EXPECT_EQ(patient.mask->activeSelf(), c.mask);
        EXPECT_FALSE(patient.CharaName().empty());
    }
}

TEST_F(Patients, SkinFollowsTheSkinColour) {
    for (auto skin : {Enums::SKINCOLOR::NONE, Enums::SKINCOLOR::SKIN_POX, Enums::SKINCOLOR::SKIN_GREEN,
                      Enums::SKINCOLOR::SKIN_BLUE, Enums::SKINCOLOR::SKIN_HEPATITIS}) {
        PatientData data;
        data.skinColor = skin;
        Character& patient = Figure(data);
        // Slot 0 of the body mesh holds the skin, and it must be the very material the palette
        // hands out for that colour.
        EXPECT_EQ(patient.characterMesh->materials[0],
                  PatientPalette::Skin(ResourceManager::Instance(), skin));
    }
    // The palette must give a usable material without a ResourceManager too, since the result is
    // dereferenced here.
    EXPECT_NE(PatientPalette::Skin(nullptr, Enums::SKINCOLOR::SKIN_GREEN)->color,
              PatientPalette::Skin(nullptr, Enums::SKINCOLOR::NONE)->color);
}

TEST_F(Patients, DressingNeverWearsVariantZeroAndWomenNeverAMoustache) {
    int moustaches = 0, dressed = 0;
    // Even numbers are men and odd ones women. As noChar follows the same counter, men get models
    // 0 and 2 and women 1 and 3.
    for (int i = 0; i < 150; ++i) {
        PatientData data;
        data.isMale = i % 2 == 0;
        data.noChar = i % 4;
        Character& patient = Figure(data);
        // Entry 0 of each list exists but must stay hidden, so a choice of variant has to start
        // from 1.
        EXPECT_FALSE(patient.hair[0]->activeSelf());
        EXPECT_FALSE(patient.hats[0]->activeSelf());
        EXPECT_FALSE(patient.glasses[0]->activeSelf());
        int hats = 0;
        for (const auto& hat : patient.hats)
            hats += hat->activeSelf();
        EXPECT_LE(hats, 1);
        if (hats) {
            EXPECT_TRUE(patient.hair[1]->activeSelf()) << "a hat goes over the plain hair";
        }
        if (!data.isMale) {
            EXPECT_FALSE(patient.mustache->activeSelf());
        }
        moustaches += patient.mustache->activeSelf();
        // Clothes, trousers, hair and shoes come from the pools; the worn hair has the hair colour.
        const auto& slots = patient.characterMesh->materials;
        ASSERT_GE(slots.size(), 7u);
        // Slot 0 is the skin, tested on its own above; slot 5 is left out of this check.
        for (size_t slot : {1u, 2u, 3u, 4u, 6u})
            EXPECT_NE(slots[slot], nullptr) << slot;
        // Every hair piece is checked, hidden ones included, so whichever style is shown has the
        // colour in slot 4.
        for (const auto& piece : patient.hair)
            EXPECT_EQ(piece->GetComponent<engine::MeshRenderer>()->materials[0], slots[4]);
        dressed += patient.CharaSprite().has_value();
    }
    // Without at least one moustache among the 75 men, the check on the women would prove nothing.
    EXPECT_GT(moustaches, 0);
    EXPECT_EQ(dressed, 150) << "every patient has a photo before the first card is filled";
}

// Builds two men from the same data and a woman, then compares pointers: equal meshes mean one
// shared shape, different materials mean separate colours.
TEST_F(Patients, PatientsShareTheShapesOfWhatTheyWearButNotItsColours) {
    PatientData data;
    data.isMale = true;
    Character& first = Figure(data);
    Character& second = Figure(data);
    data.isMale = false;
    Character& woman = Figure(data);
    auto renderer = [](const engine::Ref<engine::Object>& piece) {
        return piece->GetComponent<engine::MeshRenderer>();
    };
    ASSERT_EQ(first.hats.size(), second.hats.size());
    for (size_t i = 0; i < first.hats.size(); ++i) {
        EXPECT_EQ(renderer(first.hats[i])->mesh, renderer(second.hats[i])->mesh) << i;
        // Each keeps materials of its own, so recolouring one patient leaves the next alone.
        ASSERT_FALSE(renderer(first.hats[i])->materials.empty());
        EXPECT_NE(renderer(first.hats[i])->materials[0], renderer(second.hats[i])->materials[0]) << i;
        // The materials are separate objects but start with the same colour, so a given hat looks
        // alike on both men.
        EXPECT_EQ(renderer(first.hats[i])->materials[0]->color,
                  renderer(second.hats[i])->materials[0]->color);
    }
    EXPECT_EQ(renderer(first.hair[2])->mesh, renderer(second.hair[2])->mesh);
    EXPECT_NE(renderer(first.hair[2])->mesh, renderer(woman.hair[2])->mesh)
        << "men and women have other styles";
    // Hats and glasses are the same for men and women, and a list longer than its styles wears
    // them again: one shape each, however many patients and variants carry it.
    ASSERT_EQ(first.hats.size(), woman.hats.size());
    for (size_t i = 0; i < first.hats.size(); ++i)
        EXPECT_EQ(renderer(first.hats[i])->mesh, renderer(woman.hats[i])->mesh) << i;
    ASSERT_EQ(first.glasses.size(), woman.glasses.size());
    for (size_t i = 0; i < first.glasses.size(); ++i)
        EXPECT_EQ(renderer(first.glasses[i])->mesh, renderer(woman.glasses[i])->mesh) << i;
    // Guards the index 6 used below. Styles repeat every five entries, so 1 and 6 share a shape
    // while 1 and 2 don't.
    ASSERT_GT(first.hair.size(), 6u);
    EXPECT_EQ(renderer(first.hair[1])->mesh, renderer(first.hair[6])->mesh) << "five styles, then again";
    EXPECT_NE(renderer(first.hair[1])->mesh, renderer(first.hair[2])->mesh);
    // A path through the figure's child objects; renaming any step of it makes Find return null
    // and stops the test at the next line.
    const char* queasy = "Model/Hips/Torso/Head/Queasy/Bubble0";
    ASSERT_NE(first.object().Find(queasy), nullptr);
    EXPECT_EQ(first.object().Find(queasy)->GetComponent<engine::MeshRenderer>()->mesh,
              woman.object().Find(queasy)->GetComponent<engine::MeshRenderer>()->mesh);
    EXPECT_EQ(first.mask->GetComponent<engine::MeshRenderer>()->mesh,
              woman.mask->GetComponent<engine::MeshRenderer>()->mesh);
    EXPECT_NE(first.mask->GetComponent<engine::MeshRenderer>()->materials[0],
              woman.mask->GetComponent<engine::MeshRenderer>()->materials[0]);
}

// The photo on a genuine card is the bearer's: their gender, their face model and the colour of the
// hair they wear, so the player can hold the card up to the face.
TEST_F(Patients, TheCardPhotoShowsTheBearersGenderFaceAndHairColour) {
    // The registry is made and filled before the first figure, because the hair worn must be found
    // in its Hair list afterwards.
    ResourceManager& registry = world->CreateObject("Registry").AddComponent<ResourceManager>();
    PatientLooks::Dress(registry);
    for (int i = 0; i < 24; ++i) {
        PatientData data;
        data.isMale = i % 2 == 0;
        // Halving first gives a man and a woman the same model in turn: 2 and 3 both give model 1.
        // Using i directly would tie the model to the gender.
        data.noChar = (i / 2) % PatientPalette::kFaceModels;
        Character& patient = Figure(data);
        const auto& worn = patient.characterMesh->materials[4];
        // Looks for the worn material itself, not its colour; its position in the list becomes the
        // last number of the photo's name.
        auto hair = std::find(registry.Hair.begin(), registry.Hair.end(), worn);
        ASSERT_NE(hair, registry.Hair.end());
        ASSERT_TRUE(patient.CharaSprite());
        // For example, a man with face model 1 and the third hair colour needs "Portrait_m_1_2".
        EXPECT_EQ(patient.CharaSprite()->name, std::string("Portrait_") + (data.isMale ? "m" : "f") + "_" +
                                                   std::to_string(data.noChar) + "_" +
                                                   std::to_string(hair - registry.Hair.begin()));
    }
}

TEST_F(Patients, EquipmentGoesOnItsBodyPartAndReplacesWhatWasThere) {
    Character& patient = Figure();
    auto* equipment = patient.GetComponent<CharacterEquipment>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_FALSE(equipment->parts.empty());
    auto& resources = world->Get<engine::Resources>();
    // Returns a template builder for one body part. The part is captured by value because the
    // builder is kept by the resources and runs long after this call has ended.
    auto piece = [](BodyPart::BODY_PART part) {
        return [part](engine::World& w, engine::Object* parent) -> engine::Object& {
            engine::Object& o = w.CreateObject("Piece", parent);
            o.AddComponent<Equipment>().part = part;
            return o;
        };
    };
    // Registered under the full item path, while LoadEquipment is given the bare name. Cap and
    // Crown share a body part on purpose, so that one has to push the other out.
    resources.RegisterTemplate(std::string(Const::ITEM_PATH) + "Cap", piece(BodyPart::BODY_PART::HEAD_UPPER));
    resources.RegisterTemplate(std::string(Const::ITEM_PATH) + "Crown",
                               piece(BodyPart::BODY_PART::HEAD_UPPER));
    resources.RegisterTemplate(std::string(Const::ITEM_PATH) + "Badge",
                               piece(BodyPart::BODY_PART::BODY_UPPER));
    // Builds an object without an Equipment component, to try a template that loads but can't be
    // worn.
    resources.RegisterTemplate(std::string(Const::ITEM_PATH) + "Rock",
                               [](engine::World& w, engine::Object* parent) -> engine::Object& {
                                   return w.CreateObject("Rock", parent);
                               });
    equipment->LoadEquipment("Cap");
    equipment->LoadEquipment("Badge");
    EXPECT_EQ(equipment->GetAllEquiped(), (std::vector<std::string>{"Cap", "Badge"}));
    equipment->LoadEquipment("Crown");
    equipment->LoadEquipment("Rock");  // not equipment: nothing changes
    // No template has this name; the failed load must leave what is worn as it was.
    equipment->LoadEquipment("Missing");
    // A frame passes before the lookups, so that removals put off to the end of a frame are done
    // as well.
    Frames(1);
    // Crown was loaded after Badge but is listed first: it takes over the place of Cap, so the
    // order isn't that of loading.
    EXPECT_EQ(equipment->GetAllEquiped(), (std::vector<std::string>{"Crown", "Badge"}));
    EXPECT_EQ(world->FindObject("Cap(Clone)"), nullptr);
    EXPECT_EQ(world->FindObject("Rock(Clone)"), nullptr);
    // Body parts wearing nothing are skipped. A worn piece must hang directly under its part with
    // no offset, or it would not move and sit with the body.
    for (const auto& part : equipment->parts)
        if (Equipment* worn = part->equipment.get()) {
            EXPECT_EQ(worn->object().parent(), &part->object());
            EXPECT_EQ(worn->transform().localPosition(), glm::vec3(0.0f));
        }
}

TEST_F(Patients, TheStageSelectListNumbersThirtyLevels) {
    auto& organizer = world->CreateObject("Organizer").AddComponent<LevelOrganizer>();
    // PreLoad is a routine, so it has to be started on the organizer; the handle lets the test see
    // that it has finished.
    auto handle = organizer.StartRoutine(organizer.PreLoad());
    Frames(2);
    EXPECT_FALSE(world->routines().IsRunning(handle));
    ASSERT_EQ(organizer.levelList.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(organizer.levelList[size_t(i)].levelText, i + 1);
        // Only the first level starts unlocked.
        EXPECT_EQ(organizer.levelList[size_t(i)].isUnlock, i == 0);
    }
    // A second run adds to the list instead of replacing it and carries the numbering on, up to
    // 60. The size is read with no frame in between, so the entries must be added as soon as the
    // routine starts.
    organizer.StartRoutine(organizer.PreLoad());
    EXPECT_EQ(organizer.levelList.size(), 60u);
    EXPECT_EQ(organizer.levelList.back().levelText, 60);
}

class StageStart : public GameplayFixture {};

TEST_F(StageStart, InitFillsTheBoardAndPacksTheRuleIcons) {
    // NONE is listed as a rule to show that it still takes a place: the length is 2, and its entry
    // in spriteStatus is there but empty, which keeps icon and rule at the same index.
    BootWithStage(StageJson(R"(["STAT_WEARING_MASK", "NONE"])",
                            R"({"status": ["STAT_WEARING_MASK"], "celcius": 37.2, "isMale": false},
                               {"status": [], "celcius": 36.6})"));
    EXPECT_EQ(level->StatusNeededLength(), 2);
    ASSERT_EQ(level->spriteStatus.size(), 2u);
    ASSERT_TRUE(level->spriteStatus[0]);
    EXPECT_EQ(level->spriteStatus[0]->name, "STAT_WEARING_MASK");
    EXPECT_FALSE(level->spriteStatus[1]);
    EXPECT_EQ(level->totalCharacter(), 2);
    EXPECT_EQ(game->TotalPerson(), 2);
    // The board is filled from the first patient during boot, before any swipe.
    EXPECT_EQ(Current(), Patient(0));
    EXPECT_EQ(board().name->text(), Patient(0)->CharaName());
    EXPECT_EQ(board().celcius->text(), "37.2°C");
    ASSERT_TRUE(board().charaImage->sprite());
    EXPECT_EQ(board().charaImage->sprite()->name, Patient(0)->CharaSprite()->name);
    EXPECT_EQ(board().setList[0]->setImage->sprite()->name, "STAT_WEARING_MASK");
    // Swiping is already switched on here, although the test never calls ReadTheRules.
    EXPECT_TRUE(game->IsSwipe());
    // Places in line count from zero in the order of the stage's patient list.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(Patient(i)->CurrentLine(), i);
}
