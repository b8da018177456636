/*
 * Runs the game's cross-promotion from download to cache to display against a local HTTPS server.
 * Each test starts a DevServer, builds a world with Run, lets requests finish with Settle, then
 * inspects the controller, the stored preferences and the log. The data folder is kept between
 * runs inside one test, which is how a cached list reaches a later run. The fault cases plant a
 * good list first and check that a bad answer leaves it in use.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>

#include "DevServer.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PosixFileSystem.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/runtime/World.h"
#include "engine/ui/Text.h"
#include "platform/net/CurlTransport.h"
#include "scene/prefabs/screens/CPVideoTemplate.h"
#include "services/CPVideo.h"
#include "services/CrossPromoList.h"
#include "services/SDKController.h"

namespace {

// The game's cross-promotion against the real development server: one run of the game is one world on
// a data folder that outlives it, with the desktop's network trusting the server's certificate.
class CrossPromotionTest : public ::testing::Test {
  protected:
    // The process id keeps parallel test processes apart and the counter keeps tests within one
    // process apart. The folder is cleared first because an earlier process with the same id may
    // have left one behind.
    CrossPromotionTest() {
        static std::atomic<int> counter{0};
        data_ = std::filesystem::temp_directory_path() /
                ("checkpoint-crosspromo-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(data_);
        std::filesystem::create_directories(data_);
    }
    // The world goes first, while its folder still exists. The error code overload keeps a failed
    // removal from throwing out of the destructor.
    ~CrossPromotionTest() override {
        world_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(data_, ignored);
    }

    // A new run of the game; `trusted` is the certificate it is told to trust (none: the system's).
    SDKController& Run(const std::string& server, const std::filesystem::path& trusted) {
        // Destroys the old world before the new one is built; assigning alone would build the new
        // one while the old still held the same data folder. References returned by an earlier Run
        // are dangling from here on.
        world_.reset();
        world_ = std::make_unique<engine::World>();
        // Preferences, transport and launcher are in place before the controller is created, so it
        // finds the cached list, the trusted certificate and the recorder from its start.
        engine::Preferences::Install(*world_, disk_, data_);
        // A fixed seed makes random picks repeat from run to run.
        world_->Emplace<engine::Random>(3);
        world_->Get<engine::HttpClient>().SetTransport(std::make_shared<engine::CurlTransport>(
            engine::CurlTransport::Options{.trustedCaFile = trusted}));
        // The game's warnings, which say why a list was not taken, are for development builds.
        world_->Get<engine::Application>().setDevelopmentBuild(true);
        // Records what the game asks to open instead of opening it, so a test can check that
        // nothing was launched.
        world_->Get<engine::Application>().setLauncher([this](const std::vector<std::string>& argv) {
            opened_.push_back(argv);
            return true;
        });
        SDKController* made = nullptr;
        world_->Instantiate([&](engine::World& w, engine::Object*) -> engine::Object& {
            engine::Object& trailer = CPVideoTemplate::Build(w, nullptr);
            engine::Object& holder = w.CreateObject("SDKController");
            made = &holder.AddComponent<SDKController>();
            made->urlAds = server + "/crosspromotion/serve_ads_video.php";
            // A short limit, so that the slow server case times out after a second and a half.
            made->listLimits.totalTimeout = std::chrono::milliseconds(1500);
            made->cpVideo = trailer.GetComponent<CPVideo>();
            return holder;
        });
        return *made;
    }
    // Every request answered and delivered, however long the server takes within the time-out.
    void Settle() {
        // Waiting finishes the requests in flight and the step lets the world act on the answers;
        // the repeats leave room for requests started by such a step.
        for (int i = 0; i < 3; ++i) {
            world_->Get<engine::HttpClient>().WaitIdle();
            world_->Step(1.0 / 60);
        }
    }
    std::string Cached() { return engine::Preferences::Of(*world_).GetString(SDKController::kCacheKey); }

    // The order matters: members are destroyed in reverse, so the folder path and the file system
    // that the world was given outlive it. The log capture spans every run of a test.
    std::filesystem::path data_;
    engine::PosixFileSystem disk_;
    std::unique_ptr<engine::World> world_;
    std::vector<std::vector<std::string>> opened_;
    engine::LogCapture log_;
};

TEST_F(CrossPromotionTest, AFetchedListIsCachedAndOutlivesTheServer) {
    std::string cached;
    {
        // The block ends the server's life before the second run, and keeps the first run's
        // controller reference from being used after its world is gone.
        DevServer server;
        ASSERT_FALSE(server.origin().empty());
        SDKController& sdk = Run(server.origin(), server.certificate());
        Settle();
        ASSERT_TRUE(sdk.isLoaded) << (log_.lines().empty() ? "" : log_.lines().back().text);
        ASSERT_EQ(sdk.cpApps->Apps.size(), 3u);
        cached = Cached();
        EXPECT_NE(cached.find("com.maker.runner"), std::string::npos);
        // The server takes its folder with it; the next run still trusts the same certificate.
        std::filesystem::copy_file(server.certificate(), data_ / "ca.pem");
    }
    // The second run is pointed at a port where no list server is listening, so its list can come
    // only from the cache. It is checked before Settle, which shows that the cached list is
    // available without waiting for the download to fail.
    SDKController& sdk = Run("https://127.0.0.1:1", data_ / "ca.pem");
    ASSERT_TRUE(sdk.cpApps);
    EXPECT_EQ(sdk.cpApps->Apps.size(), 3u);
    sdk.ShowCPVideo();
    ASSERT_TRUE(sdk.currentCpApp);
    EXPECT_NE(sdk.currentCpApp->AppPackage, "com.checkpoint.game");
    EXPECT_EQ(sdk.cpVideo->gameTitle->text(), sdk.currentCpApp->AppTitle);
    Settle();
    // isLoaded reports a successful download, not the presence of a list: it stays false here
    // although three cached apps are in use.
    EXPECT_FALSE(sdk.isLoaded);
    EXPECT_EQ(Cached(), cached);
    EXPECT_TRUE(log_.Contains("Cross-promotion list not downloaded", engine::LogLevel::Warning));
}

// The fault is the name handed to DevServer, and logged is a piece of the warning that the game
// must write for it.
struct FaultCase {
    const char* fault;
    const char* logged;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FaultCase. Failures then name the fault instead of dumping the struct's bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.fault;
}

// The parameter interface is added separately because the base fixture already derives from Test.
class CrossPromotionFaultTest : public CrossPromotionTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(CrossPromotionFaultTest, TheCachedListStaysInUse) {
    // One app, where the server's list has three, so the size check below tells the cached list
    // from a downloaded one.
    const std::string good =
        CrossPromoList::Serialise({{{1, "com.maker.cook", "Soup Shop", "",
                                     "https://play.google.com/store/apps/details?id=com.maker.cook",
                                     "https://127.0.0.1:1/trailer.mp4"}}});
    DevServer server(GetParam().fault);
    ASSERT_FALSE(server.origin().empty());
    {
        // Writes the cache as an earlier run would have left it. The store is closed by the end of
        // the block, before Run opens the same folder.
        engine::PrefStore store(disk_, data_);
        store.SetString(SDKController::kCacheKey, good);
        ASSERT_TRUE(store.Save());
    }
    SDKController& sdk = Run(server.origin(), server.certificate());
    Settle();
    EXPECT_FALSE(sdk.isLoaded);
    EXPECT_EQ(Cached(), good);
    ASSERT_TRUE(sdk.cpApps);
    EXPECT_EQ(sdk.cpApps->Apps.size(), 1u);
    EXPECT_TRUE(log_.Contains(GetParam().logged, engine::LogLevel::Warning)) << GetParam().fault;
    EXPECT_TRUE(opened_.empty());
}

// "not downloaded" marks a transfer that failed, "refused" a list that arrived but was rejected.
// The last case matches any reason for the failed transfer, since its text stops after the colon.
INSTANTIATE_TEST_SUITE_P(Faults, CrossPromotionFaultTest,
                         ::testing::Values(FaultCase{"500", "not downloaded: server answered 500"},
                                           FaultCase{"slow", "not downloaded: timed out"},
                                           FaultCase{"endless", "not downloaded: answer larger than"},
                                           FaultCase{"not-json", "refused: not JSON"},
                                           FaultCase{"wrong-shape", "refused: not a list"},
                                           FaultCase{"http-urls",
                                                     "refused: none of its 3 app(s) passed the checks"},
                                           FaultCase{"redirect-http", "not downloaded: "}),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "not-json" becomes "not_json".
                             std::string name = info.param.fault;
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name == "500" ? std::string("ServerError") : name;
                         });

TEST_F(CrossPromotionTest, AServerWithACertificateNobodyVouchedForIsRefused) {
    DevServer server;
    ASSERT_FALSE(server.origin().empty());
    // With no certificate file given, the system's own authorities decide, and they do not know
    // the server's. The data folder is new, so no cached list can stand in and cpApps stays empty.
    SDKController& sdk = Run(server.origin(), {});
    Settle();
    EXPECT_FALSE(sdk.isLoaded);
    EXPECT_FALSE(sdk.cpApps);
    EXPECT_TRUE(Cached().empty());
    EXPECT_TRUE(log_.Contains("certificate", engine::LogLevel::Warning));
}

}  // namespace
