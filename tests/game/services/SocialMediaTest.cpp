/*
 * Checks sharing through a recording bridge: making a SocialMedia initialises the plugin once, and
 * each share is recorded together with the reason if it was refused.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/platform/Base64.h"
#include "engine/platform/Log.h"
#include "engine/sdk/ShareService.h"
#include "platform/headless/RecordingShareBridge.h"
#include "services/SocialMedia.h"
#include "services/SocialMediaPicture.h"
#include "tests/game/GameFixture.h"

namespace {

class SocialMediaTest : public GameFixture {
  protected:
    // Has to happen before a test makes its SocialMedia, whose constructor already calls the
    // plugin.
    SocialMediaTest() { world->Get<engine::ShareService>().SetBridge(plugin); }

    std::shared_ptr<engine::RecordingShareBridge> plugin = std::make_shared<engine::RecordingShareBridge>();
    engine::LogCapture log;
};

TEST_F(SocialMediaTest, MakingOneSetsUpThePluginAndClickedSharesThePictureOfTheGame) {
    SocialMedia media;
    EXPECT_EQ(plugin->inits(), 1);
    media.Clicked();
    ASSERT_EQ(plugin->shares().size(), 1u);
    const engine::RecordingShareBridge::Share& share = plugin->shares()[0];
    EXPECT_TRUE(share.refused.empty()) << share.refused;
    EXPECT_EQ(share.text, "");
    // Only the length is compared. The picture has to decode to no more than the one megabyte
    // given here, since the result is dereferenced.
    EXPECT_EQ(share.bytes, engine::Base64::Decode(SocialMediaPicture::kBase64, 1 << 20)->size());
}

TEST_F(SocialMediaTest, APictureThatIsNotStrictBase64OrNotAJpegIsRefused) {
    SocialMedia media;
    media.ShareMe("not base64!");
    // The first bytes of a PNG, properly encoded, so it passes the Base64 check and fails on the
    // picture's type.
    media.ShareMe(engine::Base64::Encode({std::byte{0x89}, std::byte{'P'}, std::byte{'N'}, std::byte{'G'}}));
    ASSERT_EQ(plugin->shares().size(), 2u);
    EXPECT_EQ(plugin->shares()[0].refused, "not strict Base64");
    EXPECT_EQ(plugin->shares()[1].refused, "not a JPEG picture");
    EXPECT_TRUE(log.Contains("Share refused: the picture is not a JPEG picture", engine::LogLevel::Warning));
}

}  // namespace
