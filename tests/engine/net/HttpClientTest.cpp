/*
 * Checks that the HTTP client sends requests through a replaceable transport and hands back the
 * answers on a world step. A test sends, waits until the client is idle so that the transport has
 * finished, and then steps the world, which marks the calls done and runs their callbacks. Bad
 * addresses and a missing transport end in a failed response along the same path, so callers have
 * one way to learn the outcome.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <mutex>

#include "engine/net/HttpTransport.h"
#include "engine/runtime/World.h"
#include "engine/scene/Component.h"

namespace engine {
namespace {

// Answers each request with its own address in the body, and keeps what it was asked.
class EchoTransport : public HttpTransport {
  public:
    HttpResponse Perform(const HttpRequest& request, std::stop_token) override {
        // The list is guarded here and copied out under the same lock in urls, so a test can read
        // it while a request is performed on another thread.
        const std::lock_guard lock(mutex_);
        urls_.push_back(request.url);
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = request.url;
        return response;
    }
    std::vector<std::string> urls() {
        const std::lock_guard lock(mutex_);
        return urls_;
    }

  private:
    std::mutex mutex_;
    std::vector<std::string> urls_;
};

class HttpClientTest : public ::testing::Test {
  protected:
    // The transport is declared after the client, but the constructor body runs once all members
    // are built, so it exists by the time it is handed over.
    HttpClientTest() : client(world.Get<HttpClient>()) { client.SetTransport(transport); }

    World world;
    HttpClient& client;
    std::shared_ptr<EchoTransport> transport = std::make_shared<EchoTransport>();
};

TEST_F(HttpClientTest, DeliversOnAFrameNeverInsideSend) {
    std::vector<std::string> bodies;
    auto call = client.Send(HttpRequest::Get("https://a.example/list"));
    call->OnDone([&](const HttpResponse& response) { bodies.push_back(response.body); });
    // The answer is there after this, yet the call is still not done: delivery waits for the step
    // below.
    client.WaitIdle();
    EXPECT_FALSE(call->isDone());
    EXPECT_TRUE(bodies.empty());
    world.Step(1.0 / 60);
    ASSERT_TRUE(call->isDone());
    EXPECT_TRUE(call->response().ok);
    EXPECT_EQ(bodies, std::vector<std::string>{"https://a.example/list"});
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpClientTest, RefusesAddressesThatAreNotPlainHttpsWithoutSendingThem) {
    // Covers other schemes, a missing host, a space, a line break, a scheme in capitals and a name
    // placed before the host. The client must turn them all down.
    const char* refused[] = {"http://a.example/",  "ftp://a.example/",     "https://",
                             "https:///path",      "https://a.example/ x", "https://a.example/\n",
                             "HTTPS://a.example/", "https://@evil/",       "file:///etc/passwd"};
    std::vector<std::shared_ptr<HttpCall>> calls;
    for (const char* url : refused)
        calls.push_back(client.Send(HttpRequest::Get(url)));
    client.WaitIdle();
    world.Step(1.0 / 60);
    for (const auto& call : calls) {
        // A refused call still completes, so code that waits for it does not wait forever; the
        // reason is in the error text.
        ASSERT_TRUE(call->isDone()) << call->url();
        EXPECT_FALSE(call->response().ok) << call->url();
        EXPECT_NE(call->response().error.find("refused"), std::string::npos);
    }
    EXPECT_TRUE(transport->urls().empty());
}

TEST_F(HttpClientTest, SendsOneAtATimeInTheOrderAsked) {
    auto first = client.Send(HttpRequest::Get("https://a.example/1"));
    auto second = client.Send(HttpRequest::Get("https://a.example/2"));
    client.WaitIdle();
    // Both requests are finished by now, and a single step delivers the two answers together.
    world.Step(1.0 / 60);
    EXPECT_TRUE(first->isDone());
    EXPECT_TRUE(second->isDone());
    EXPECT_EQ(transport->urls(), (std::vector<std::string>{"https://a.example/1", "https://a.example/2"}));
}

TEST_F(HttpClientTest, WithoutATransportEverythingFails) {
    // A null transport leaves the client usable: the call is accepted and then fails with a fixed
    // error.
    client.SetTransport(nullptr);
    auto call = client.Send(HttpRequest::Get("https://a.example/"));
    client.WaitIdle();
    world.Step(1.0 / 60);
    ASSERT_TRUE(call->isDone());
    EXPECT_FALSE(call->response().ok);
    EXPECT_EQ(call->response().error, "no network");
}

class Fetcher : public Component {
  public:
    std::string body;
    void Start() override { StartRoutine(Fetch()); }

  private:
    Routine Fetch() {
        auto call = World::Current().Get<HttpClient>().Send(HttpRequest::Get("https://a.example/r"));
        // Suspends the routine until the call is done. The local call keeps the response alive
        // across the wait, so the body can be read afterwards.
        co_await HttpCall::WaitUntilDone(call);
        body = call->response().body;
    }
};

TEST_F(HttpClientTest, ARoutineAwaitsTheCall) {
    auto& fetcher = world.CreateObject("fetcher").AddComponent<Fetcher>();
    // The request is sent from the component's Start, so a step has to come before WaitIdle or
    // there would be nothing to wait for.
    world.Step(1.0 / 60);
    client.WaitIdle();
    // Allows up to three frames for the delivery and for the routine to resume, and stops as soon
    // as the body is filled.
    for (int i = 0; i < 3 && fetcher.body.empty(); ++i)
        world.Step(1.0 / 60);
    EXPECT_EQ(fetcher.body, "https://a.example/r");
}

}  // namespace
}  // namespace engine
