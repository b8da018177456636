/*
 * Runs the event uploader against a fake collector and counts its requests. The fixture puts a
 * counting transport under the world's HttpClient and records one analytics event, so there is
 * something to send. Each fixture test then configures the uploader and steps the world at 60
 * frames a second; the request count, the event store and the captured log show what happened.
 */
#include "engine/sdk/EventUploader.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "engine/sdk/EventStore.h"
#include "engine/sdk/EventStoreService.h"

namespace engine {
namespace {

// A collector that answers as the test says and counts what it was sent.
class CountingCollector : public HttpTransport {
  public:
    HttpResponse Perform(const HttpRequest& request, std::stop_token) override {
        ++requests;
        lastMethodPost = request.method == HttpRequest::Method::Post;
        // The request is counted before this refusal, so failed attempts show in the total too.
        if (!up) return HttpResponse::Failed("connection refused");
        HttpResponse response;
        response.ok = true;
        response.status = 204;
        return response;
    }
    std::atomic<int> requests{0};
    std::atomic<bool> up{false};
    std::atomic<bool> lastMethodPost{false};
};

class Uploader : public ::testing::Test {
  protected:
    Uploader() : collector(std::make_shared<CountingCollector>()) {
        world.Get<HttpClient>().SetTransport(collector);
        world.Get<EventStoreService>().Record(EventStore::kAnalyticsSink, "StartGame", {{"Level", "1"}});
    }

    void Seconds(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) {
            // Waiting for the client before each step means the step finds the answer already
            // there, so the back-off is measured in frames and not by how fast a request runs.
            world.Get<HttpClient>().WaitIdle();
            world.Step(1.0 / 60.0);
        }
    }

    LogCapture log;
    World world;
    std::shared_ptr<CountingCollector> collector;
};

}  // namespace

TEST(UploaderBackOff, DoublesFromTheFirstDelayUpToTheCap) {
    struct Case {
        int failures;
        double delay;
    };
    // Five seconds doubled per failure: the sixth gives 5 * 32 = 160, the seventh would give 320
    // and is cut to 300. The thousandth checks that long doubling still ends at the cap.
    for (const Case& c : {Case{1, 5}, Case{2, 10}, Case{3, 20}, Case{4, 40}, Case{6, 160}, Case{7, 300},
                          Case{8, 300}, Case{1000, 300}})
        EXPECT_EQ(EventUploader::RetryDelay(c.failures), c.delay) << c.failures;
}

TEST_F(Uploader, AFailingCollectorIsTriedAgainLessAndLessOftenUntilItAnswers) {
    world.Get<EventUploader>().Configure({"https://collector.example/collect", true});
    Seconds(1);
    EXPECT_EQ(collector->requests, 1);
    EXPECT_TRUE(collector->lastMethodPost);
    Seconds(5 + 10 + 20);  // tried again after 5, then 10, then 20 seconds
    EXPECT_EQ(collector->requests, 4);
    EXPECT_EQ(world.Get<EventStoreService>().store().size(), 1u);
    collector->up = true;
    // The fourth failure has already started its 40 second wait, so one more request falls in this
    // span.
    Seconds(40);
    EXPECT_EQ(collector->requests, 5);
    EXPECT_EQ(world.Get<EventStoreService>().store().size(), 0u);
    EXPECT_EQ(world.Get<EventUploader>().backOff(), 0);
}

TEST_F(Uploader, NothingGoesWithoutConsentOrToAnAddressThatIsNotHttps) {
    struct Case {
        const char* collector;
        bool consent;
        bool warned;
    };
    // Missing consent and an empty address are quiet; the warning is for an address that was given
    // but is not https.
    for (const Case& c :
         {Case{"https://collector.example/collect", false, false}, Case{"", true, false},
          Case{"http://collector.example/collect", true, true}, Case{"file:///etc/passwd", true, true}}) {
        log.Take();
        world.Get<EventUploader>().Configure({c.collector, c.consent});
        EXPECT_FALSE(world.Get<EventUploader>().enabled()) << c.collector;
        EXPECT_EQ(log.Contains("not a plain https address", LogLevel::Warning), c.warned) << c.collector;
        Seconds(1);
    }
    EXPECT_EQ(collector->requests, 0);
}

}  // namespace engine
