/*
 * Builds the game content around a placed game manager and checks that the singleton look-ups
 * afterwards find what is already in the scene. The manager is given a camera and a light before
 * the build, because the registry is expected to end up referring to those very components.
 */
#include <gtest/gtest.h>

#include "content/AudioManager.h"
#include "content/ParticleManager.h"
#include "content/ResourceManager.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "scene/GameContent.h"
#include "tests/game/content/ContentFixture.h"

namespace {

class GameContentTest : public ContentFixture {};

TEST_F(GameContentTest, BuildPlacesTheManagersTheGameLooksUp) {
    GameManager& manager = PlaceGame(false);
    engine::Object& camera = world->CreateObject("InGameCamera");
    camera.AddComponent<engine::Camera>();
    manager.inGameCamera = &camera;
    engine::Object& light = world->CreateObject("GameLight");
    light.AddComponent<engine::Light>();
    manager.gameLight = &light;

    // Set before Build so that assets read during the build come from this folder.
    world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    GameContent::Build(*world);
    // Counted after Build but before the first Instance() call, so a look-up that made its own
    // object would show as a higher count.
    const size_t objects = world->objectCount();

    AudioManager* audioManager = AudioManager::Instance();
    ResourceManager* registry = ResourceManager::Instance();
    ASSERT_NE(audioManager, nullptr);
    ASSERT_NE(registry, nullptr);
    ASSERT_NE(ParticleManager::Instance(), nullptr);
    EXPECT_EQ(world->objectCount(), objects) << "found in the scene, not made by the look-up";

    ASSERT_EQ(audioManager->audioSource.size(), 3u);
    for (const auto& track : audioManager->audioSource) {
        ASSERT_TRUE(track);
        EXPECT_TRUE(track->loop());
        EXPECT_EQ(track->volume(), 0.0f);
        EXPECT_EQ(track->object().parent(), &audioManager->object());
    }
    EXPECT_EQ(registry->cam.get(), camera.GetComponent<engine::Camera>());
    EXPECT_EQ(registry->dirLight.get(), light.GetComponent<engine::Light>());
    EXPECT_EQ(registry->cameraBG.size(), 2u);
    EXPECT_EQ(registry->directLight.size(), 2u);
    EXPECT_GT(registry->TotalCharNameMale(), 0);
}

}  // namespace
