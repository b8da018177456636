#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStoreService.h"
#include "engine/sdk/LocalSocialSdk.h"
#include "engine/sdk/SocialSdkService.h"

namespace engine {
namespace {

class LocalSocial : public ::testing::Test {
  protected:
    LocalSocial() { sdk = dynamic_cast<LocalSocialSdk*>(&world.Get<SocialSdkService>().sdk()); }

    void Start(bool succeeds) {
        LocalSdkSettings settings;
        settings.socialInitFrames = 3;
        settings.socialInitSucceeds = succeeds;
        sdk->Configure(settings);
        // The first callback is given no result, so it asks IsInitialized, which must already be
        // settled by then.
        sdk->Init(
            [this] { calls.push_back(std::string("init ") + (sdk->IsInitialized() ? "ok" : "failed")); },
            [this](bool shown) { calls.push_back(shown ? "shown" : "hidden"); });
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(1.0 / 30.0);
    }
    std::vector<StoredEvent> Stored() { return world.Get<EventStoreService>().store().Oldest(100); }

    LogCapture log;
    World world;
    LocalSocialSdk* sdk = nullptr;
    std::vector<std::string> calls;
};

TEST_F(LocalSocial, InitialisingEndsOnALaterFrameAndSaysSoOnce) {
    Start(true);
    EXPECT_FALSE(sdk->IsInitialized()) << "never within the call";
    // Two of the three frames: still silent. The next one ends the initialisation.
    Frames(2);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, std::vector<std::string>{"init ok"});
    Frames(10);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(LocalSocial, AFailedInitialisationLeavesItUnusable) {
    Start(false);
    Frames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"init failed"});
    // After a failed start an activation is neither stored nor counted, and the app event is
    // dropped with a warning.
    sdk->ActivateApp();
    sdk->LogAppEvent("Shared", std::nullopt, {{"what", "picture"}});
    EXPECT_TRUE(Stored().empty());
    EXPECT_EQ(sdk->activations(), 0);
    EXPECT_TRUE(log.Contains("\"Shared\" sent before initialising; dropped", LogLevel::Warning));
}

TEST_F(LocalSocial, ActivationsAndAppEventsAreKeptUnderTheSocialSink) {
    Start(true);
    Frames(3);
    sdk->ActivateApp();
    sdk->LogAppEvent("Level", 2.5f, {{"Stage", 4}});
    const std::vector<StoredEvent> events = Stored();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].sink, "social");
    EXPECT_EQ(events[0].name, LocalSocialSdk::kActivateEvent);
    EXPECT_EQ(events[1].name, "Level");
    // The value to sum is put behind the caller's own parameters. 2.5 has an exact float form, so
    // the comparison with a double holds.
    EXPECT_EQ(events[1].parameters, (nlohmann::ordered_json{{"Stage", 4}, {"_valueToSum", 2.5}}));
}

TEST_F(LocalSocial, ItsOwnScreensReachTheGameOnTheNextPulseAndOnlyWhenTheyChange) {
    Start(true);
    Frames(3);
    // The repeated call changes nothing, so the two together give a single "hidden", delivered by
    // the next frame.
    sdk->CoverGame(true);
    sdk->CoverGame(true);
    EXPECT_EQ(calls.size(), 1u) << "not from inside the call";
    Frames(1);
    sdk->CoverGame(false);
    // This frame separates the two changes, and each is reported in turn.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"init ok", "hidden", "shown"}));
}

}  // namespace
}  // namespace engine
