/*
 * Pins down three shared pieces: the text and numbers of constants and enums, the log facade's
 * filter, and how a singleton component finds, makes or refuses its instance. The log test
 * captures lines and flips KOZ::isDebugBuild between calls. The singleton tests ask Instance() in
 * a world that is empty, that already holds placed components, or whose instance was just
 * destroyed, and use separate manager types so that one type's end can be told apart from
 * another's.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/Const.h"
#include "core/Enums.h"
#include "core/KOZ.h"
#include "core/SingletonComponent.h"
#include "engine/platform/Log.h"
#include "tests/game/GameFixture.h"

namespace {

class AudioManager : public SingletonComponent<AudioManager> {};
class GameManagerLike : public SingletonComponent<GameManagerLike> {};
class UIManagerLike : public SingletonComponent<UIManagerLike> {};
class ResourceManagerLike : public SingletonComponent<ResourceManagerLike> {};

using SingletonTest = GameFixture;

}  // namespace

TEST(Vocabulary, PathsAndNamesAreTheContentNames) {
    EXPECT_STREQ(Const::ROOM_PATH, Const::ENVIRONMENT_PATH);
    // The addresses are compared, not the text: both constants spell the same path yet must stay
    // two separate objects.
    EXPECT_NE(static_cast<const void*>(&Const::ROOM_PATH),
              static_cast<const void*>(&Const::ENVIRONMENT_PATH));
    EXPECT_STREQ(Const::ANIM_CUFFIDLE, "Cuff_idle");
    EXPECT_EQ(Enums::Name(Enums::STATUS::STAT_WEARING_MASK), "STAT_WEARING_MASK");
    EXPECT_EQ(Enums::Name(Enums::STATUS::STAT_NOT_SICK_DIZZY), "STAT_NOT_SICK_DIZZY");
    EXPECT_EQ(int(Enums::SFX::DEFAULT), 999);
    EXPECT_EQ(int(Enums::HAPTICS::LIGHT), 1);
    EXPECT_EQ(int(Enums::UISTATE::VIRUS), 9);
}

TEST(Vocabulary, LogFacadeSilencesAllButErrorsOutsideDevelopmentBuilds) {
    engine::LogCapture capture;
    KOZ::isDebugBuild = false;
    KOZ::Log("info");
    KOZ::LogWarning("warning");
    KOZ::LogError("error");
    // The flag is read at each call, so the integer logged after this gets through, giving two
    // captured lines, the error and then 42.
    KOZ::isDebugBuild = true;
    KOZ::Log(42);
    ASSERT_EQ(capture.lines().size(), 2u);
    EXPECT_EQ(capture.lines()[0].level, engine::LogLevel::Error);
    EXPECT_EQ(capture.lines()[0].text, "error");
    EXPECT_EQ(capture.lines()[1].text, "42");
}

TEST_F(SingletonTest, CreatesANamedPersistentManagerWhenNoneIsInTheScene) {
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->object().name(), "(singleton) (anonymous namespace)::AudioManager");
    EXPECT_TRUE(first->object().persistent());
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(world->Count<AudioManager>(), 1u);
}

TEST_F(SingletonTest, UsesThePlacedManagerAndKeepsTheFirstOfTwo) {
    auto& placed = world->CreateObject("GameManager").AddComponent<GameManagerLike>();
    EXPECT_EQ(GameManagerLike::Instance(), &placed);
    EXPECT_FALSE(placed.object().persistent());
    // One object in the world shows that no second manager was created beside the placed one.
    EXPECT_EQ(world->objectCount(), 1u);

    auto& first = world->CreateObject("UI").AddComponent<UIManagerLike>();
    auto& second = world->CreateObject("UI2").AddComponent<UIManagerLike>();
    EXPECT_EQ(UIManagerLike::Instance(), &first);
    EXPECT_TRUE(first.object().persistent());
    EXPECT_FALSE(second.object().persistent());
    EXPECT_FALSE(second.destroyed());
}

TEST_F(SingletonTest, AnEndedManagerTypeYieldsNoneWhileOthersStillWork) {
    ResourceManagerLike* resources = ResourceManagerLike::Instance();
    ASSERT_NE(resources, nullptr);
    world->Destroy(resources->object());
    // The frame lets the destruction finish before Instance() is asked again.
    Frames(1);
    EXPECT_EQ(ResourceManagerLike::Instance(), nullptr);
    EXPECT_EQ(world->Count<ResourceManagerLike>(), 0u);
    EXPECT_NE(AudioManager::Instance(), nullptr);
}
