#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/runtime/World.h"
#include "platform/headless/RecordingAudioBackend.h"

using namespace engine;

// The game holds its sound while an ad plays; the application holds it while it is in the background.
// Either one silences everything, and only the end of both lets it sound again.
TEST(AudioPause, TheGamesPauseAndTheApplicationsAreHeldApart) {
    World world;
    auto heard = std::make_shared<RecordingAudioBackend>();
    AudioSystem& audio = world.Get<AudioSystem>();
    audio.SetBackend(heard);
    auto resumes = [&] { return heard->Count(AudioEvent::Kind::Resumed); };

    audio.SetPaused(true);  // an ad comes up
    world.SetApplicationPaused(true);
    world.SetApplicationPaused(false);
    EXPECT_TRUE(audio.silenced()) << "back from the background, the ad still holds the sound";
    EXPECT_EQ(resumes(), 0u);
    audio.SetPaused(false);
    EXPECT_FALSE(audio.silenced());
    EXPECT_EQ(resumes(), 1u);

    world.SetApplicationPaused(true);
    audio.SetPaused(true);  // an ad that closes while the game is away
    audio.SetPaused(false);
    EXPECT_TRUE(audio.silenced()) << "still away";
    EXPECT_EQ(resumes(), 1u);
    world.SetApplicationPaused(false);
    EXPECT_FALSE(audio.silenced());
    EXPECT_EQ(resumes(), 2u);
    EXPECT_EQ(heard->Count(AudioEvent::Kind::Paused), 2u) << "one pause heard for each silence";
}
