/*
 * Checks the settings Application stores and, mainly, which URLs OpenURL hands to the desktop. The
 * fixture swaps the launcher for a lambda that records the argument list and answers with
 * launcherWorks_, so the OpenURL tests start no process. An accepted URL shows up in launched_,
 * while a refused one leaves a warning in the captured log. SpawnDetached is tested apart from the
 * fixture, with real programs.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace engine {
namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    ApplicationTest() {
        // The lambda reads launcherWorks_ at the time of the call, so a test may switch it off
        // after construction.
        app_.setLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return launcherWorks_;
        });
    }

    Application app_;
    std::vector<std::vector<std::string>> launched_;
    bool launcherWorks_ = true;
};

TEST_F(ApplicationTest, Defaults) {
    Application app;
    EXPECT_EQ(app.platform(), Application::kLinuxDesktop);
    // Pins the number as well as the name, so renumbering the enumerator fails here.
    EXPECT_EQ(app.platform(), 13);
    EXPECT_EQ(app.packageId(), "com.checkpoint.game");
    EXPECT_FALSE(app.quitRequested());
    EXPECT_TRUE(app.persistentDataPath().empty());
}

TEST_F(ApplicationTest, SettingsAndQuit) {
    app_.setDevelopmentBuild(true);
    EXPECT_TRUE(app_.isDevelopmentBuild());
    app_.setDevelopmentBuild(false);
    EXPECT_FALSE(app_.isDevelopmentBuild());
    app_.setPackageId("com.example.other");
    EXPECT_EQ(app_.packageId(), "com.example.other");
    app_.setPersistentDataPath("/data/here");
    EXPECT_EQ(app_.persistentDataPath(), "/data/here");
    app_.Quit();
    EXPECT_TRUE(app_.quitRequested());
}

TEST_F(ApplicationTest, OpensHttpsUrlsAsOneArgument) {
    const std::string urls[] = {
        "https://example.com",
        "https://example.com/path?q=1&r=2#frag",
        "https://example.com/a;rm%20-rf",
        "https://user@example.com:8443/$(echo)`x`'\"|&;<>",
        "https://example.com/" + std::string(Application::kMaxUrlLength - 20, 'a'),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        launched_.clear();
        EXPECT_TRUE(app_.OpenURL(url));
        ASSERT_EQ(launched_.size(), 1u);
        EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", url}));
    }
}

TEST_F(ApplicationTest, RefusesAnythingElse) {
    // The entry with a NUL gives its length, 19 + 1 + 2 = 22, since a plain literal would end at
    // the NUL and become an acceptable URL.
    const std::string urls[] = {
        "",
        "https://",
        "http://example.com",
        "HTTPS://example.com",
        "file:///etc/passwd",
        "javascript:alert(1)",
        "--help",
        "-https://example.com",
        " https://example.com",
        "https://example.com ; rm -rf ~",
        "https://example.com/a b",
        "https://example.com\n--version",
        "https://example.com\t",
        std::string("https://example.com\0/x", 22),
        "https://example.com/\x7f",
        "https://exämple.com",
        "https:///etc/passwd",
        "https://?q",
        "https://example.com/" + std::string(Application::kMaxUrlLength, 'a'),
    };
    for (const std::string& url : urls) {
        SCOPED_TRACE(url);
        LogCapture log;
        EXPECT_FALSE(app_.OpenURL(url));
        EXPECT_TRUE(log.Contains("Refused to open URL", LogLevel::Warning));
    }
    EXPECT_TRUE(launched_.empty());
}

TEST_F(ApplicationTest, RefusalLogShowsControlCharactersEscaped) {
    LogCapture log;
    EXPECT_FALSE(app_.OpenURL("https://x\n[error] forged line"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text.find('\n'), std::string::npos);
    // The newline byte becomes the four characters \x0a, so one refusal stays one log line.
    EXPECT_TRUE(log.Contains("https://x\\x0a[error] forged line"));
}

TEST_F(ApplicationTest, LauncherFailureIsReported) {
    launcherWorks_ = false;
    LogCapture log;
    EXPECT_FALSE(app_.OpenURL("https://example.com"));
    // One entry means the launcher was reached and its failure was not retried.
    EXPECT_EQ(launched_.size(), 1u);
    EXPECT_TRUE(log.Contains("Could not start xdg-open", LogLevel::Warning));
}

TEST(ApplicationSpawnTest, SpawnsProgramsFromPathAndReportsMissingOnes) {
    EXPECT_TRUE(Application::SpawnDetached({"true"}));
    EXPECT_FALSE(Application::SpawnDetached({"checkpoint-no-such-program-anywhere"}));
    EXPECT_FALSE(Application::SpawnDetached({}));
}

}  // namespace
}  // namespace engine
