/*
 * Checks the reminder texts at both ends: how JSON is turned into title and body lists or refused,
 * and whether the lists in the game's own assets are complete enough to send. An empty text is
 * accepted on reading, so completeness is checked separately on the shipped lists.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/Resources.h"
#include "engine/platform/Json.h"
#include "services/PushNotificationMessages.h"
#include "tests/game/GameFixture.h"

namespace {

// Empty both for text that is not JSON and for JSON that FromJson() turns down; the caller cannot
// tell which.
std::optional<PushNotificationMessages> Read(const std::string& text) {
    const auto document = engine::ParseJson(text);
    return document ? PushNotificationMessages::FromJson(*document) : std::nullopt;
}

TEST(PushNotificationMessages, ReadsTitlesAndBodiesInOrder) {
    const auto messages = Read(R"({"pushNotificationProperty": {"t": ["A", "B"], "b": ["a", ""]}})");
    ASSERT_TRUE(messages);
    EXPECT_EQ(messages->pushNotificationProperty.Title(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(messages->pushNotificationProperty.Body(), (std::vector<std::string>{"a", ""}));
}

TEST(PushNotificationMessages, RefusesWhatIsNoListOfShortLines) {
    // One character over the limit, the shortest text that has to be refused for its length.
    const std::string tooLong(PushNotificationMessages::kMaxTextLength + 1, 'x');
    for (const std::string& text : std::vector<std::string>{
             R"([])", R"({})", R"({"pushNotificationProperty": []})",
             R"({"pushNotificationProperty": {"t": []}})",
             R"({"pushNotificationProperty": {"t": ["A"], "b": [1]}})",
             R"({"pushNotificationProperty": {"t": ["A\nB"], "b": ["b"]}})",
             R"({"pushNotificationProperty": {"t": ["A"], "b": ["b\u0007"]}})",
             R"({"pushNotificationProperty": {"t": ["A"], "b": [")" + tooLong + R"("]}})"})
        EXPECT_FALSE(Read(text)) << text;
}

class ShippedMessages : public GameFixture {};

// What the player will read: every pair complete, so whichever is drawn can be sent.
TEST_F(ShippedMessages, EveryTitleHasItsBody) {
    world->Get<engine::Resources>().SetRoot(CHECKPOINT_ASSET_DIR);
    const auto messages = PushNotificationMessages::Load(world->Get<engine::Resources>());
    ASSERT_TRUE(messages);
    const auto& property = messages->pushNotificationProperty;
    ASSERT_GE(property.Title().size(), 3u);
    // Has to hold before the loop, which uses the title's index in both lists.
    ASSERT_EQ(property.Title().size(), property.Body().size());
    for (std::size_t i = 0; i < property.Title().size(); ++i) {
        EXPECT_FALSE(property.Title()[i].empty()) << i;
        EXPECT_FALSE(property.Body()[i].empty()) << i;
    }
}

}  // namespace
