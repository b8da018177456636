/*
 * Feeds a list of audio events to a listener that keeps the names of started clips, then checks
 * the names and their order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/headless/StartedClips.h"

using namespace engine;

namespace {

AudioEvent Event(AudioEvent::Kind kind, const char* clip) {
    AudioEvent event;
    event.kind = kind;
    // With a null name the event keeps no clip at all, which is how a start without a clip is
    // made.
    if (clip) event.clip = std::make_shared<AudioClip>(clip, 1000, 1, std::vector<float>(10));
    return event;
}

}  // namespace

TEST(StartedClips, KeepsTheNameOfEachClipStartedAndNothingElse) {
    StartedClips heard;
    using Kind = AudioEvent::Kind;
    for (const AudioEvent& event : {Event(Kind::VoiceStarted, "Accept"), Event(Kind::SourceVolume, "Accept"),
                                    Event(Kind::VoiceStopped, "Accept"), Event(Kind::VoiceStarted, nullptr),
                                    Event(Kind::Paused, nullptr), Event(Kind::VoiceStarted, "Coin"),
                                    Event(Kind::VoiceStarted, "Accept")})
        heard.Submit(event);
    // Of seven events three are starts with a clip. The second "Accept" is kept as well, so
    // repeats are not merged, and the start without a clip adds no empty name.
    EXPECT_EQ(heard.names(), (std::vector<std::string>{"Accept", "Coin", "Accept"}));
    heard.Clear();
    EXPECT_TRUE(heard.names().empty());
}
