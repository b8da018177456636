/*
 * Drives the kit's sample scene two ways. The fixture builds it in-process and runs two frames
 * before looking up the panel and the log, so the tests see objects that have already started;
 * they then call the log directly, or destroy the panel and count listeners. The last test instead
 * plays a script with the sample option and judges it by its exit code.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "scene/KitSampleScene.h"
#include "servicekit/adunits/IInterstitialAds.h"
#include "servicekit/adunits/IVideoAds.h"
#include "services/sample/AdSample.h"
#include "services/sample/FirebaseTest.h"
#include "services/sample/LogDisplay.h"
#include "tests/game/ScriptRun.h"
#include "tests/game/servicekit/KitFixture.h"

namespace {

class KitSample : public KitFixture {
  protected:
    KitSample() {
        world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
        KitSampleScene::Build(*world);
        Frames(2);
        panel = world->FindObject("Canvas/KitSample");
        logger = world->FindFirst<LogDisplay>();
    }

    engine::Object* panel = nullptr;
    LogDisplay* logger = nullptr;
};

}  // namespace

TEST_F(KitSample, TheLogKeepsItsNewestLinesOnTop) {
    ASSERT_NE(logger, nullptr);
    for (size_t i = 0; i < LogDisplay::kMaxLines + 5; ++i)
        logger->Log("line " + std::to_string(i), "INFO");
    // Held by reference, because the checks after LogError() read the changed text through it.
    const std::string& text = logger->m_text->text();
    EXPECT_EQ(text, logger->text());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), long(LogDisplay::kMaxLines));
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(text.rfind("[INFO] line 304\n", 0), 0u) << "the newest on top";
    EXPECT_NE(text.find("[INFO] line 5\n"), std::string::npos);
    EXPECT_EQ(text.find("[INFO] line 4\n"), std::string::npos) << "the oldest gone";

    // A message of several lines counts as several.
    logger->LogError("two\nlines");
    // Two new lines push out two old ones, 5 and 6, which keeps the count at the limit.
    EXPECT_EQ(text.rfind("[ERROR] two\nlines\n[INFO] line 304\n", 0), 0u);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), long(LogDisplay::kMaxLines));
    EXPECT_EQ(text.find("[INFO] line 6\n"), std::string::npos);
}

TEST_F(KitSample, ThePanelStopsListeningWhenItIsDestroyed) {
    ASSERT_NE(panel, nullptr);
    auto* video = vornex::Bootstrap::GetService<vornex::IVideoAds>();
    auto* interstitial = vornex::Bootstrap::GetService<vornex::IInterstitialAds>();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(interstitial, nullptr);
    // Compared as a difference, so listeners other than the panel do not matter.
    const size_t rewarded = video->onVideoAdRewardedEvent().size();
    const size_t closed = interstitial->onInterstitialAdClosedEvent().size();
    ASSERT_GE(rewarded, 1u) << "the panel listens from its first frame";
    world->Destroy(*panel);
    Frames(1);
    EXPECT_EQ(video->onVideoAdRewardedEvent().size(), rewarded - 1);
    EXPECT_EQ(interstitial->onInterstitialAdClosedEvent().size(), closed - 1);
    // A report after the panel is gone reaches nobody and breaks nothing.
    video->onVideoAdRewardedEvent().SafeInvoke("DefaultRewardedVideo", "Money", 1);
}

TEST_F(KitSample, TheRoutineCheckEndsAfterAFrame) {
    FirebaseTest* check = world->FindFirst<FirebaseTest>();
    ASSERT_NE(check, nullptr);
    // No frames are run here: the two in the fixture's constructor are enough.
    EXPECT_TRUE(check->finished());
}

TEST(KitSampleScript, EveryButtonWritesWhatHappenedAtTheTopOfTheLog) {
    TempDir data;
    const ScriptRun run = RunScript("kit_sample.txt", data, {.args = {"--kit-sample"}});
    ASSERT_EQ(run.exitCode, 0) << run.output;
}
