/*
 * Drives SDKController through a scripted network: where its list of apps comes from, which
 * trailer it shows and what a click opens. A controller reads the cached list as it wakes and asks
 * the server for a newer one; an accepted answer replaces both the list in use and the cache, and
 * a failed or refused one changes neither. Tests therefore set the cache and the network's answer
 * before Create, then call Settle to let the answer arrive.
 */
#include "services/SDKController.h"

#include <gtest/gtest.h>

#include <deque>
#include <mutex>

#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpTransport.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scene/prefabs/screens/CPVideoTemplate.h"
#include "services/CPVideo.h"
#include "services/CrossPromoList.h"
#include "tests/game/GameFixture.h"

namespace {

const std::string kServer = "https://promo.example/crosspromotion/serve_ads_video.php";

// An app that passes the list's checks, with title and addresses derived from the package, so two
// apps differ whenever their packages do.
B_App Game(const std::string& package) {
    return {1,
            package,
            "Title of " + package,
            "",
            "https://play.google.com/store/apps/details?id=" + package,
            "https://promo.example/" + package + ".mp4"};
}

std::string Answer(const std::vector<B_App>& apps) {
    // The opening of the wrapper is 8 characters and its closing brace 1, hence the 9 taken off
    // the length. An empty list serialises to 11 characters, and the 2 from position 8 on are its
    // brackets.
    const std::string cached = CrossPromoList::Serialise({apps});
    // The server answers with the bare list the cache wraps.
    return cached.substr(std::string(R"({"apps":)").size(), cached.size() - 9);
}

// The network as a test sets it: the answer the list gets (none: it is down) and every address asked.
class ScriptedNetwork : public engine::HttpTransport {
  public:
    engine::HttpResponse Perform(const engine::HttpRequest& request, std::stop_token) override {
        // The client may perform requests away from the test's thread, so the answer and the
        // recorded addresses share one lock.
        const std::lock_guard lock(mutex_);
        asked_.push_back(request.url);
        // The address is recorded before this check, so requests that fail are counted too.
        // Trailer addresses lack the list's path and fail even while the list has an answer.
        if (!listAnswer_ || request.url.find("/crosspromotion/") == std::string::npos)
            return engine::HttpResponse::Failed("could not connect");
        engine::HttpResponse response;
        response.ok = true;
        response.status = 200;
        response.body = *listAnswer_;
        return response;
    }
    // Passing nullopt takes the network down for the requests that follow.
    void Answer(std::optional<std::string> body) {
        const std::lock_guard lock(mutex_);
        listAnswer_ = std::move(body);
    }
    int ListRequests() {
        const std::lock_guard lock(mutex_);
        int count = 0;
        for (const std::string& url : asked_)
            count += url.find("/crosspromotion/") != std::string::npos;
        return count;
    }
    // Returns a copy, so the caller can read it after the lock is released.
    std::vector<std::string> asked() {
        const std::lock_guard lock(mutex_);
        return asked_;
    }

  private:
    std::mutex mutex_;
    std::optional<std::string> listAnswer_;
    std::vector<std::string> asked_;
};

class CrossPromotionControllerTest : public GameFixture {
  protected:
    CrossPromotionControllerTest() {
        // A fixed seed gives the same draws in each run, which the test of trailer pairs relies
        // on.
        world->Emplace<engine::Random>(7);
        world->Get<engine::HttpClient>().SetTransport(network);
        // The game's warnings, which say why a list was not taken, are for development builds.
        world->Get<engine::Application>().setDevelopmentBuild(true);
        // Records the command instead of starting a browser, and reports success to the caller.
        world->Get<engine::Application>().setLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv);
            return true;
        });
    }

    // The controller as the scene makes it, with its trailer overlay; it wakes reading the cache.
    SDKController& Create(const std::string& server = kServer,
                          const std::string& package = "com.checkpoint.game") {
        SDKController* made = nullptr;
        // The server, package and overlay are set inside the builder, so the controller has them
        // by the time it wakes and sends its first request.
        world->Instantiate([&](engine::World& w, engine::Object*) -> engine::Object& {
            engine::Object& trailer = CPVideoTemplate::Build(w, nullptr);
            engine::Object& holder = w.CreateObject("SDKController");
            made = &holder.AddComponent<SDKController>();
            made->urlAds = server;
            made->packageApp = package;
            made->cpVideo = trailer.GetComponent<CPVideo>();
            return holder;
        });
        return *made;
    }
    // Stores the list in the form the controller itself reads. Call it before Create, since the
    // cache is read on waking.
    void Cache(const std::vector<B_App>& apps) {
        prefs().SetString(SDKController::kCacheKey, CrossPromoList::Serialise({apps}));
        prefs().Save();
    }
    // Lets every request sent so far come back, and the frames that take the answers run.
    void Settle() {
        // One round waits for the requests and runs the frame that takes their answers; the
        // further rounds cover a request sent from such a frame.
        for (int i = 0; i < 3; ++i) {
            world->Get<engine::HttpClient>().WaitIdle();
            Frames(1);
        }
    }
    // The title on the overlay, or empty while it is hidden.
    static std::string Playing(const SDKController& sdk) {
        const CPVideo& video = *sdk.cpVideo;
        return video.object().activeInHierarchy() ? video.gameTitle->text() : "";
    }

    // Initialised before the constructor's body runs, which hands it to the client. The test keeps
    // its own share so that it can change the answer later.
    std::shared_ptr<ScriptedNetwork> network = std::make_shared<ScriptedNetwork>();
    std::vector<std::vector<std::string>> opened;
    engine::LogCapture log;
};

// With the network down, the request sent on waking fails and the cached app is still shown.
// Showing it starts one more download, hence the count of asked + 1, and that failure leaves the
// cache as it was.
TEST_F(CrossPromotionControllerTest, ACachedListPlaysWithTheNetworkDownAndADownloadIsStarted) {
    Cache({Game("com.maker.a")});
    SDKController& sdk = Create();
    Settle();
    ASSERT_TRUE(sdk.cpApps);
    EXPECT_FALSE(sdk.isLoaded);
    const int asked = network->ListRequests();
    EXPECT_EQ(asked, 1);

    sdk.ShowCPVideo();
    EXPECT_EQ(Playing(sdk), "Title of com.maker.a");
    Settle();
    EXPECT_EQ(network->ListRequests(), asked + 1);
    EXPECT_TRUE(
        log.Contains("Cross-promotion list not downloaded: could not connect", engine::LogLevel::Warning));
    EXPECT_EQ(CrossPromoList::ParseCached(prefs().GetString(SDKController::kCacheKey))->apps.Apps.size(), 1u);
}

// The list downloads correctly, but its one entry is the running game's own package, which is
// never offered, so there is nothing to draw.
TEST_F(CrossPromotionControllerTest, AListOfOnlyThisGamePlaysNothing) {
    network->Answer(Answer({Game("com.checkpoint.game")}));
    SDKController& sdk = Create();
    Settle();
    ASSERT_TRUE(sdk.isLoaded);
    EXPECT_FALSE(sdk.GetApp());
    sdk.ShowCPVideo();
    sdk.ShowCPVideo();
    EXPECT_EQ(Playing(sdk), "");
    EXPECT_FALSE(sdk.currentCpApp);
}

TEST_F(CrossPromotionControllerTest, TrailersComeInPairsANewDrawEveryOtherTime) {
    network->Answer(
        Answer({Game("com.checkpoint.game"), Game("com.maker.a"), Game("com.maker.b"), Game("com.maker.c")}));
    SDKController& sdk = Create();
    Settle();
    std::vector<std::string> shown;
    for (int i = 0; i < 30; ++i) {
        sdk.ShowCPVideo();
        shown.push_back(Playing(sdk));
        sdk.HideCPVideo();
        EXPECT_EQ(Playing(sdk), "");
    }
    // Counts the shows, two to a draw, so 30 shows make 15 pairs.
    EXPECT_EQ(sdk.roll, 30);
    bool drewAnother = false;
    for (std::size_t i = 0; i < shown.size(); i += 2) {
        EXPECT_NE(shown[i], "Title of com.checkpoint.game");
        EXPECT_EQ(shown[i + 1], shown[i]) << "show " << i + 1;
        // Compares the first show of a pair with the last of the pair before. A new draw may pick
        // the same game again, so one change over the whole run is enough.
        if (i > 0 && shown[i] != shown[i - 1]) drewAnother = true;
    }
    EXPECT_TRUE(drewAnother);
}

TEST_F(CrossPromotionControllerTest, TheRequestNamesThePackageAndPlatform) {
    struct Case {
        const char* package;
        const char* ending;
    };
    // In the last case the package's own &, = and # are escaped to %26, %3D and %23. Unescaped, it
    // would add a second plt parameter and cut off the real one.
    const Case cases[] = {{"x", "?pkg=x&plt=1"},
                          {"com.checkpoint.game", "?pkg=com.checkpoint.game&plt=1"},
                          {"a&plt=9#", "?pkg=a%26plt%3D9%23&plt=1"}};
    for (const Case& c : cases) {
        SDKController& sdk = Create(kServer, c.package);
        EXPECT_EQ(sdk.RequestUrl(), kServer + c.ending);
        Settle();
        EXPECT_EQ(network->asked().back(), kServer + c.ending);
    }
}

// An empty server address turns the feature off, so neither waking, showing nor an explicit load
// sends a request, even with a list in the cache.
TEST_F(CrossPromotionControllerTest, WithoutAServerNothingIsEverAsked) {
    Cache({Game("com.maker.a")});
    SDKController& sdk = Create("");
    Settle();
    sdk.ShowCPVideo();
    sdk.LoadCPVideo();
    Settle();
    EXPECT_FALSE(sdk.crossPromotionOn());
    EXPECT_TRUE(network->asked().empty());
}

TEST_F(CrossPromotionControllerTest, ABadAnswerLeavesTheCachedListInUse) {
    // Three ways to be refused: text that is not JSON, an object where a list is expected, and a
    // proper list whose single app fails the address checks.
    const std::string answers[] = {
        "<html>busy</html>",
        R"({"apps": 3})",
        Answer({{1, "com.maker.a", "A", "", "http://play.google.com/x", "http://promo.example/a.mp4"}}),
    };
    for (const std::string& answer : answers) {
        Cache({Game("com.maker.a")});
        const std::string before = prefs().GetString(SDKController::kCacheKey);
        network->Answer(answer);
        SDKController& sdk = Create();
        Settle();
        EXPECT_FALSE(sdk.isLoaded) << answer;
        ASSERT_TRUE(sdk.cpApps);
        EXPECT_EQ(sdk.cpApps->Apps, std::vector<B_App>{Game("com.maker.a")});
        EXPECT_EQ(prefs().GetString(SDKController::kCacheKey), before);
        EXPECT_TRUE(log.Contains("Cross-promotion list refused", engine::LogLevel::Warning)) << answer;
        // Removes this controller, and runs a frame to finish the removal, before the next case
        // creates its own.
        world->Destroy(sdk.object());
        Frames(1);
    }
}

TEST_F(CrossPromotionControllerTest, AGoodAnswerReplacesTheCacheWithOnlyWhatPassed) {
    Cache({Game("com.maker.old")});
    B_App bad = Game("com.maker.bad");
    // Only the store address is spoiled, so this entry is dropped while its neighbour is kept.
    bad.AppURL = "https://evil.example/";
    network->Answer(Answer({Game("com.maker.a"), bad}));
    SDKController& sdk = Create();
    Settle();
    EXPECT_TRUE(sdk.isLoaded);
    EXPECT_EQ(sdk.cpApps->Apps, std::vector<B_App>{Game("com.maker.a")});
    EXPECT_EQ(prefs().GetString(SDKController::kCacheKey),
              CrossPromoList::Serialise({{Game("com.maker.a")}}));
    Reboot();
    world->Get<engine::HttpClient>().SetTransport(network);
    // With the network down after the restart, the list can come only from what was saved.
    network->Answer(std::nullopt);
    SDKController& again = Create();
    // There is no Settle before this, as the list must be there as soon as the controller has
    // woken.
    ASSERT_TRUE(again.cpApps);
    EXPECT_EQ(again.cpApps->Apps, std::vector<B_App>{Game("com.maker.a")});
}

// The request sent on waking is still in flight during both shows, so neither adds another. With
// no cache and no answer there is no trailer to put up.
TEST_F(CrossPromotionControllerTest, AShowWhileTheListIsLoadingAsksOnlyOnce) {
    SDKController& sdk = Create();
    sdk.ShowCPVideo();
    sdk.ShowCPVideo();
    EXPECT_TRUE(sdk.downloadInFlight());
    Settle();
    EXPECT_EQ(network->ListRequests(), 1);
    EXPECT_EQ(Playing(sdk), "");
}

TEST_F(CrossPromotionControllerTest, TheOverlayKeepsTheBackKeyOnlyWhileItIsUp) {
    network->Answer(Answer({Game("com.maker.a")}));
    SDKController& sdk = Create();
    Settle();
    engine::Input& input = world->Get<engine::Input>();
    EXPECT_FALSE(input.backHeld());
    sdk.ShowCPVideo();
    EXPECT_TRUE(input.backHeld());
    // Closes through the button's own handler, which must hide the overlay and release the back
    // key together.
    sdk.cpVideo->close->onClick.Invoke();
    EXPECT_EQ(Playing(sdk), "");
    EXPECT_FALSE(input.backHeld());
}

TEST_F(CrossPromotionControllerTest, GetItOpensTheStorePageAndNothingElse) {
    network->Answer(Answer({Game("com.maker.a")}));
    SDKController& sdk = Create();
    Settle();
    sdk.ShowCPVideo();
    sdk.cpVideo->Clicked();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], (std::vector<std::string>{"xdg-open", Game("com.maker.a").AppURL}));
    // Clicked acts on the address held at that moment, so a changed or emptied one must be turned
    // down and the count stays at 1.
    sdk.cpVideo->urlClicked = "https://evil.example/";
    sdk.cpVideo->Clicked();
    sdk.cpVideo->urlClicked = "";
    sdk.cpVideo->Clicked();
    EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
