/*
 * Exercises the registry that holds the game's icons, environments, colours, menu poses, and pools
 * of names, portraits, skins and clothes. The fixture places a game manager, a doctor, two cameras
 * and a sun, but the name pools stay empty until a test calls Configure(). Environment tests pick
 * a look through UnlockableDisease, call ChangingEnvironment, usually step a frame, and then read
 * the scenery and the recoloured cameras and light.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ResourceManager.h"
#include "core/Const.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "room/DoctorScript.h"
#include "scene/GameContent.h"
#include "scene/art/EnvironmentBuilder.h"
#include "scene/art/PatientLooks.h"
#include "tests/game/content/ContentFixture.h"

using Enums::STATUS;

namespace {

class ResourceManagerTest : public ContentFixture {
  protected:
    // The game manager is kept from starting, so its return to the menu does not make a call of its own.
    ResourceManagerTest() {
        PlaceGame(false);
        // A change of environment colours this camera as well as the second one, so it needs the
        // component too.
        game->mainmenuCamera->AddComponent<engine::Camera>();
        doctor = &world->CreateObject("Doctor").AddComponent<DoctorScript>();
        game->doctorMainMenu = doctor;
        engine::Object& object = world->CreateObject("ResourceManager");
        manager = &object.AddComponent<ResourceManager>();
        manager->cam = &world->CreateObject("SecondCamera").AddComponent<engine::Camera>();
        manager->dirLight = &world->CreateObject("Sun").AddComponent<engine::Light>();
    }
    void Configure() {
        // The name pools come from the assets folder alone, as the game's own do.
        resources().SetRoot(CHECKPOINT_ASSET_DIR);
        GameContent::Configure(*manager);
        // The frame is stepped only after the fields are filled; the icon test that sets its
        // sprites by hand keeps the same order.
        Frames(1);
    }
    // Searching backwards from position 0 can match only at the start of the name, so this counts
    // the live root objects whose names begin with "Environment", whatever number follows.
    size_t EnvironmentsInScene() const {
        size_t count = 0;
        for (engine::Object* root : world->roots())
            if (!root->destroyed() && root->name().rfind("Environment", 0) == 0) ++count;
        return count;
    }

    ResourceManager* manager = nullptr;
    DoctorScript* doctor = nullptr;
};

TEST_F(ResourceManagerTest, EveryRuleHasAnIconOfItsOwnNameAndNoneHasNone) {
    Configure();
    EXPECT_FALSE(manager->StatusIcon(STATUS::NONE).has_value());
    // The icon's name must match the spelling Enums::Name gives for the value, because the look-up
    // goes by name.
    for (int value = 1; value <= 11; ++value) {
        const auto icon = manager->StatusIcon(STATUS(value));
        ASSERT_TRUE(icon.has_value()) << value;
        EXPECT_EQ(icon->name, Enums::Name(STATUS(value)));
        EXPECT_NE(icon->payload, nullptr) << "the renderer needs pixels";
    }
}

TEST_F(ResourceManagerTest, AnIconIsFoundOnlyByItsExactName) {
    engine::Sprite lower;
    lower.name = "stat_wearing_mask";
    // The only sprite is the lower-case one, so a look-up that ignored case would wrongly find it.
    manager->iconSpriteGarage = {lower};
    Frames(1);
    EXPECT_FALSE(manager->StatusIcon(STATUS::STAT_WEARING_MASK).has_value());
}

TEST_F(ResourceManagerTest, ChangingEnvironmentTwiceLeavesOneInstance) {
    Configure();
    // Configure does not register the environment templates. The test of a missing environment
    // leaves this call out to get its case.
    EnvironmentBuilder::RegisterAll(resources());
    manager->ChangingEnvironment();
    // The frame lets the first change finish, so the second call has an instance to replace.
    Frames(1);
    manager->ChangingEnvironment();
    Frames(1);
    EXPECT_EQ(EnvironmentsInScene(), 1u);
    ASSERT_TRUE(manager->environment);
    EXPECT_EQ(manager->environment->name(), "Environment1");
}

TEST_F(ResourceManagerTest, AnOddVirusLoadsEnvironment2WithTheSecondLook) {
    Configure();
    EnvironmentBuilder::RegisterAll(resources());
    // The odd number 5 picks index 1, which means Environment2 and the second entry of both colour
    // lists; the even number 2 in the next test picks index 0.
    game->UnlockableDisease(5);
    manager->ChangingEnvironment();
    Frames(1);
    ASSERT_TRUE(manager->environment);
    EXPECT_EQ(manager->environment->name(), "Environment2");
    EXPECT_EQ(ResourceManager::EnvironmentPath(1), std::string(Const::ENVIRONMENT_PATH) + "Environment2");
    EXPECT_EQ(game->mainmenuCamera->GetComponent<engine::Camera>()->backgroundColor, manager->cameraBG[1]);
    EXPECT_EQ(manager->cam->backgroundColor, manager->cameraBG[1]);
    EXPECT_EQ(manager->dirLight->color, manager->directLight[1]);
    // If the two entries were equal, the colour checks above would pass with the wrong index as
    // well.
    EXPECT_NE(manager->cameraBG[0], manager->cameraBG[1]);
    EXPECT_NE(manager->directLight[0], manager->directLight[1]);
}

TEST_F(ResourceManagerTest, AMissingEnvironmentLeavesNoSceneryButStillRecolours) {
    Configure();
    engine::LogCapture log;
    // No environment template is registered here, so there is no scenery to place, while the
    // colours come from the configured lists and must still be applied.
    game->UnlockableDisease(2);
    manager->ChangingEnvironment();
    Frames(1);
    EXPECT_FALSE(manager->environment);
    EXPECT_EQ(EnvironmentsInScene(), 0u);
    EXPECT_EQ(manager->cam->backgroundColor, manager->cameraBG[0]);
    EXPECT_EQ(manager->dirLight->color, manager->directLight[0]);
}

TEST_F(ResourceManagerTest, TooFewConfiguredColoursAreSkippedNotReadPastTheEnd) {
    // With both lists empty, the index picked for disease 1 has no entry, and the camera must keep
    // the colour it had.
    manager->cameraBG.clear();
    manager->directLight.clear();
    game->UnlockableDisease(1);
    const glm::vec4 before = manager->cam->backgroundColor;
    manager->ChangingEnvironment();
    EXPECT_EQ(manager->cam->backgroundColor, before);
}

TEST_F(ResourceManagerTest, ChangeMainMenuSceneMovesOnCalls1_4And7ToPoses1_0And1) {
    const auto& poses = ResourceManager::MenuPoses();
    const glm::vec3 elsewhere{100.0f, 100.0f, 100.0f};
    // -1: the call leaves camera and doctor where they were put.
    const int expectedPose[7] = {1, -1, -1, 0, -1, -1, 1};
    for (int call = 0; call < 7; ++call) {
        SCOPED_TRACE("call " + std::to_string(call + 1));
        // Both are sent far away before every call, so a call that moves nothing can be told from
        // one that sets the same pose again.
        game->mainmenuCamera->transform().SetPosition(elsewhere);
        doctor->transform().SetPosition(elsewhere);
        manager->ChangeMainMenuScene();
        if (expectedPose[call] < 0) {
            EXPECT_EQ(game->mainmenuCamera->transform().position(), elsewhere);
            EXPECT_EQ(doctor->transform().position(), elsewhere);
            continue;
        }
        const ResourceManager::Pose& pose = poses[size_t(expectedPose[call])];
        const glm::vec3 camera = game->mainmenuCamera->transform().position();
        EXPECT_NEAR(glm::distance(camera, pose.cameraPosition), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(doctor->transform().position(), pose.doctorPosition), 0.0f, 1e-4f);
        const glm::quat expectedRotation = engine::Transform::QuatFromEuler(pose.doctorEuler);
        // The absolute value is needed because a quaternion and its negative are the same
        // rotation.
        EXPECT_NEAR(std::abs(glm::dot(doctor->transform().rotation(), expectedRotation)), 1.0f, 1e-4f);
    }
}

TEST_F(ResourceManagerTest, ThePosesAreTheMenuCameraAndDoctorPlacements) {
    // Pins the table's own values, since the test above compares against that table and would
    // follow any change made to it.
    const auto& poses = ResourceManager::MenuPoses();
    EXPECT_EQ(poses[0].cameraPosition, glm::vec3(-5.11f, 2.57f, 10.14f));
    EXPECT_EQ(poses[0].doctorEuler, glm::vec3(0.0f, 120.166f, 0.0f));
    EXPECT_EQ(poses[1].cameraPosition, glm::vec3(-5.28f, 0.61f, 10.32f));
    EXPECT_EQ(poses[1].cameraEuler, glm::vec3(-5.72f, -6.101f, 1.515f));
    EXPECT_EQ(poses[1].doctorPosition, glm::vec3(-6.05f, 0.0f, 14.33f));
}

TEST_F(ResourceManagerTest, EmptyNamePoolsCountZero) {
    // Configure is not called, so the pools are still empty, and the totals must be 0.
    Frames(1);
    EXPECT_EQ(manager->TotalCharNameMale(), 0);
    EXPECT_EQ(manager->TotalCharNameFemale(), 0);
}

TEST_F(ResourceManagerTest, TheNamePoolsHoldAFewHundredDistinctNamesEach) {
    Configure();
    for (const auto* pool : {&manager->charNameMale, &manager->charNameFemale}) {
        EXPECT_GE(pool->size(), 250u);
        // A set drops repeats, so equal sizes mean that all names in the pool differ.
        EXPECT_EQ(std::set<std::string>(pool->begin(), pool->end()).size(), pool->size()) << "no repeats";
        // A space, tab or # inside a name would mean that a comment or an untrimmed line of the
        // pool file was taken for a name.
        for (const std::string& name : *pool)
            EXPECT_TRUE(!name.empty() && name.find_first_of(" \t#") == std::string::npos) << name;
    }
    EXPECT_EQ(manager->TotalCharNameMale(), int(manager->charNameMale.size()));
    EXPECT_EQ(manager->TotalCharNameFemale(), int(manager->charNameFemale.size()));
}

TEST_F(ResourceManagerTest, PhotosAreSixToAFaceModelOnePerHairColourMenFirst) {
    Configure();
    ASSERT_EQ(manager->Hair.size(), size_t(PatientLooks::kHairColours));
    // The two constants must agree, because the portrait index steps by one model's share: with
    // more hair colours than portraits, a hair index would run into the next model's photos.
    ASSERT_EQ(PatientLooks::kHairColours, ResourceManager::kPortraitsPerModel);
    constexpr int kModels = PatientLooks::kFaceModels;
    ASSERT_EQ(manager->characterImage.size(), size_t(2 * kModels * 6));
    // Hair varies fastest, then the model, then the gender. For a man with model 1 and hair 3 the
    // index is 3 + 6 * (1 + kModels * 0) = 9, and the name is Portrait_m_1_3.
    for (int gender = 0; gender < 2; ++gender)
        for (int model = 0; model < kModels; ++model)
            for (int hair = 0; hair < 6; ++hair)
                EXPECT_EQ(manager->characterImage[size_t(hair + 6 * (model + kModels * gender))].name,
                          std::string("Portrait_") + (gender == 0 ? "m" : "f") + "_" + std::to_string(model) +
                              "_" + std::to_string(hair));
}

TEST_F(ResourceManagerTest, EverySkinAndOutfitPoolIsFilled) {
    Configure();
    for (const auto& skin : {manager->normalMaterial, manager->chickenPoxMaterial, manager->yellowMaterial,
                             manager->blueMaterial, manager->greenMaterial})
        EXPECT_NE(skin, nullptr);
    // Pointers that are merely set could still share one look, so two of the skins are compared by
    // colour.
    EXPECT_NE(manager->normalMaterial->color, manager->greenMaterial->color);
    for (const auto* pool :
         {&manager->clothPrimary, &manager->clothSecondary, &manager->Pants, &manager->Shoes})
        EXPECT_FALSE(pool->empty());
}

TEST_F(ResourceManagerTest, BothEnvironmentsFrameTheMenuCornerAndTheRoad) {
    EnvironmentBuilder::RegisterAll(resources());
    // The look is a zero-based index: 0 stands for Environment1 and 1 for Environment2.
    for (int look = 0; look < 2; ++look) {
        auto prefab = resources().LoadTemplate(ResourceManager::EnvironmentPath(look));
        ASSERT_TRUE(prefab.has_value());
        engine::Object& scenery = world->Instantiate(*prefab);
        EXPECT_NE(scenery.Find("MenuCorner"), nullptr);
        EXPECT_NE(scenery.Find("Road"), nullptr);
        EXPECT_NE(scenery.Find("Quarantine"), nullptr);
        EXPECT_NE(scenery.Find("Town"), nullptr);
        // Removed before the next look is built, so the two sceneries are not left standing
        // together.
        world->Destroy(scenery);
    }
    // The two looks must also differ in their sky.
    EXPECT_NE(EnvironmentBuilder::SkyColour(0), EnvironmentBuilder::SkyColour(1));
}

}  // namespace
