/*
 * Checks how the upload settings are read from text and applied to a world. Text of the wrong
 * shape or with a wrongly typed field gives no settings at all, and Apply then leaves the uploader
 * off and logs a warning.
 */
#include "services/EventUploadSettings.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

TEST(EventUploadSettings, ReadsTheCollectorAndTheConsentAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool read;
        const char* collector;
        bool consent;
    };
    // An empty object is accepted: missing fields mean no collector and no consent. A field of the
    // wrong type is refused rather than converted.
    const Case cases[] = {
        {R"({"collector": "https://c.example/collect", "consent": true})", true, "https://c.example/collect",
         true},
        {R"({"collector": "", "consent": false})", true, "", false},
        {R"({})", true, "", false},
        {R"({"consent": "yes"})", false, "", false},
        {R"({"collector": 5})", false, "", false},
        {R"(["https://c.example"])", false, "", false},
        {"not json", false, "", false},
    };
    for (const Case& c : cases) {
        const std::optional<engine::EventUploader::Settings> settings = EventUploadSettings::FromText(c.text);
        ASSERT_EQ(settings.has_value(), c.read) << c.text;
        // Refused text has no settings to compare, and reading the empty optional would be
        // undefined.
        if (!settings) continue;
        EXPECT_EQ(settings->collector, c.collector) << c.text;
        EXPECT_EQ(settings->consent, c.consent) << c.text;
    }
}

TEST(EventUploadSettings, TheGameShipsWithTheUploadOff) {
    engine::World world;
    // Reads the asset directory the game ships with, so switching the upload on there fails this
    // test.
    world.Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    EventUploadSettings::Apply(world);
    EXPECT_FALSE(world.Get<engine::EventUploader>().enabled());
}

TEST(EventUploadSettings, AnUnreadableAssetIsNamedAndLeavesTheUploadOff) {
    engine::LogCapture log;
    engine::World world;
    // Valid JSON, but consent is a number instead of a boolean, so the whole asset is refused.
    world.Get<engine::Resources>().Register<engine::TextAsset>(
        "EventUpload", std::make_shared<const engine::TextAsset>("EventUpload", R"({"consent": 1})"));
    EventUploadSettings::Apply(world);
    EXPECT_FALSE(world.Get<engine::EventUploader>().enabled());
    EXPECT_TRUE(
        log.Contains("Could not read the EventUpload asset; nothing is sent", engine::LogLevel::Warning));
}
