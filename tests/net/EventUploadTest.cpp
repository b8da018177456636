#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "DevServer.h"
#include "engine/assets/Resources.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/EventStoreService.h"
#include "engine/sdk/EventUploader.h"
#include "engine/sdk/LocalAttribution.h"
#include "engine/sdk/MemoryEventStore.h"
#include "harness/ReportedScene.h"
#include "harness/bots/DemoBot.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/ScriptDriver.h"
#include "platform/net/CurlTransport.h"
#include "servicekit/attribution/AppsflyerAndroidService.h"
#include "servicekit/core/Bootstrap.h"
#include "services/AnalyticsManager.h"

namespace {

using engine::EventUploader;

// A game's world against the development server's collector: its event store outlives the world, as
// the data folder's file outlives a run of the game.
class EventUpload : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    EventUpload() : store(std::make_shared<engine::MemoryEventStore>()) { Boot(); }

    // A fresh world on the same store: the next run of the game.
    void Boot(bool consent = true) {
        world.reset();
        world = std::make_unique<engine::World>();
        world->Get<engine::EventStoreService>().SetStore(store);
        world->Get<engine::HttpClient>().SetTransport(
            std::make_shared<engine::CurlTransport>(engine::CurlTransport::Options{server.certificate()}));
        world->Get<EventUploader>().Configure({server.origin() + "/collect", consent});
    }

    void Record(int count, const std::string& name = "StartGame") {
        for (int i = 0; i < count; ++i)
            world->Get<engine::EventStoreService>().Record(engine::EventStore::kAnalyticsSink, name,
                                                           {{"Level", std::to_string(i + 1)}});
    }

    // Frames of the game, each seeing the answers to what the frames before it sent.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            world->Get<engine::HttpClient>().WaitIdle();
            world->Step(kFrame);
        }
    }
    void Seconds(double seconds) { Frames(int(seconds / kFrame + 0.5)); }

    // How often the collector has seen each event id.
    std::map<int64_t, int> Arrivals() const {
        std::map<int64_t, int> seen;
        for (const std::string& line : server.Collected()) {
            const nlohmann::json batch = nlohmann::json::parse(line);
            for (const auto& event : batch.at("events"))
                ++seen[event.at("id").get<int64_t>()];
        }
        return seen;
    }

    DevServer server;
    std::shared_ptr<engine::MemoryEventStore> store;
    std::unique_ptr<engine::World> world;
};

std::map<int64_t, int> Once(int64_t first, int64_t last) {
    std::map<int64_t, int> seen;
    for (int64_t id = first; id <= last; ++id)
        seen[id] = 1;
    return seen;
}

}  // namespace

TEST_F(EventUpload, AStagesEventsArriveOnceEachAndLeaveTheStore) {
    ASSERT_FALSE(server.origin().empty());
    // The game's container as on an Android device, whose attribution SDK keeps what it is given.
    world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    world->Get<engine::Application>().setPlatform(vornex::AppsflyerAndroidService::kPlatform);
    world->CreateObject("Bootstrap").AddComponent<vornex::Bootstrap>();
    Frames(1);
    AnalyticsManager::Instance()->SendAppsFlyerAnalytics("StartGame", "Level", "5");
    AnalyticsManager::Instance()->SendAppsFlyerAnalytics("FinishGame", "Level_Star", "5_3");
    // The conversion answer comes later and waits for the uploader's next look at the store.
    Seconds(engine::LocalAttribution::kConversionDelaySeconds + EventUploader::kIdleSeconds + 1);
    EXPECT_EQ(store->size(), 0u);
    std::vector<std::string> names;
    nlohmann::json finish;
    for (const std::string& line : server.Collected()) {
        const nlohmann::json batch = nlohmann::json::parse(line);
        for (const auto& event : batch.at("events")) {
            names.push_back(event.at("name"));
            EXPECT_EQ(event.at("sink"), "attribution");
            if (event.at("name") == "FinishGame") finish = event.at("parameters");
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"af_open_session", "StartGame", "FinishGame",
                                               "af_android_conversion"}));
    EXPECT_EQ(finish, (nlohmann::json{{"Level_Star", "5_3"}}));

    Seconds(30);
    EXPECT_EQ(Arrivals(), Once(1, 4)) << "nothing sent twice";
}

// The whole game on the desktop, a stage played by the demo bot: every event its sinks kept reaches
// the collector once, while the frames ran on without waiting for the network.
TEST_F(EventUpload, APlayedStagesEventsArriveOnceEach) {
    ASSERT_FALSE(server.origin().empty());
    world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    engine::HeadlessClock clock(*world);
    std::ostringstream quiet;
    engine::ScriptDriver driver(*world, clock, quiet, quiet);
    ReportedScene::Build(*world);
    // The game ships with the upload off; this run has a collector and the player's consent.
    world->Get<EventUploader>().Configure({server.origin() + "/collect", true});
    DemoBot bot(*world, driver);
    ASSERT_TRUE(bot.PlayUntil("RESULT", 300));
    // Bounded: a batch a few frames, and a look at the store every idle interval.
    for (int i = 0; i < 3000 && (store->size() > 0 || world->Get<EventUploader>().uploading()); ++i)
        Frames(1);
    EXPECT_EQ(store->size(), 0u);

    std::set<std::string> names;
    int64_t last = 0;
    for (const std::string& line : server.Collected()) {
        const nlohmann::json batch = nlohmann::json::parse(line);
        for (const auto& event : batch.at("events")) {
            names.insert(event.at("name").get<std::string>());
            last = std::max(last, event.at("id").get<int64_t>());
        }
    }
    EXPECT_TRUE(names.count("StartGame")) << "the analytics SDK's copy of the stage's start";
    EXPECT_TRUE(names.count("FinishGame"));
    EXPECT_EQ(Arrivals(), Once(1, last));
}

TEST_F(EventUpload, ManyEventsGoInBatchesOfTheirBound) {
    Record(int(EventUploader::kBatchSize) * 2 + 7);
    Seconds(2);
    EXPECT_EQ(server.Collected().size(), 3u);
    EXPECT_EQ(Arrivals(), Once(1, int64_t(EventUploader::kBatchSize) * 2 + 7));
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(EventUpload, WithTheCollectorDownTheyStayStoredAndArriveWhenItIsBack) {
    server.Stop();
    engine::LogCapture log;
    Record(3);
    Seconds(1);
    EXPECT_EQ(store->size(), 3u);
    EXPECT_TRUE(log.Contains("the 3 events stay stored and go again in 5 s", engine::LogLevel::Warning));
    Seconds(EventUploader::kFirstRetrySeconds + 1);
    EXPECT_EQ(world->Get<EventUploader>().backOff(), 10) << "a second failure waits twice as long";

    ASSERT_TRUE(server.Restart());
    Seconds(EventUploader::RetryDelay(2) + 1);
    EXPECT_EQ(store->size(), 0u);
    EXPECT_EQ(Arrivals(), Once(1, 3));
    EXPECT_EQ(world->Get<EventUploader>().backOff(), 0);
}

TEST_F(EventUpload, WithoutConsentNothingIsSent) {
    Boot(false);
    Record(4);
    Seconds(30);
    EXPECT_FALSE(world->Get<EventUploader>().uploading());
    EXPECT_TRUE(server.Collected().empty());
    EXPECT_EQ(store->size(), 4u) << "kept, in case consent comes later";

    world->Get<EventUploader>().Configure({server.origin() + "/collect", true});
    Seconds(1);
    EXPECT_EQ(Arrivals(), Once(1, 4));
}

// The batch in flight when the game is killed is the only one that can arrive twice; nothing is lost.
TEST_F(EventUpload, AKillDuringAnUploadLosesNothingAndRepeatsOnlyTheBatchInFlight) {
    Record(int(EventUploader::kBatchSize) + 5);
    world->Step(kFrame);
    ASSERT_TRUE(world->Get<EventUploader>().uploading());
    world->Get<engine::HttpClient>().WaitIdle();
    ASSERT_EQ(server.Collected().size(), 1u) << "the collector has the first batch";
    Boot();  // before the game heard back

    EXPECT_EQ(store->size(), EventUploader::kBatchSize + 5) << "nothing left the store unanswered";
    Seconds(2);
    EXPECT_EQ(store->size(), 0u);
    std::map<int64_t, int> expected = Once(1, int64_t(EventUploader::kBatchSize) + 5);
    for (int64_t id = 1; id <= int64_t(EventUploader::kBatchSize); ++id)
        expected[id] = 2;
    EXPECT_EQ(Arrivals(), expected);
}
