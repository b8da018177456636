/*
 * Turns the reminder asset into a list that its holders share and cannot change. Load parses the
 * text, FromJson checks the shape, and ReadTexts checks every entry of both arrays. One bad entry
 * refuses the whole list, because titles and bodies are paired by index: dropping the second of
 * three titles would put the third beside the second body.
 */
#include "services/PushNotificationMessages.h"

#include <string>

#include "core/KOZ.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Json.h"
#include "servicekit/core/ConfigurationService.h"

namespace {

bool IsPlainLine(const std::string& text) {
    // Counts bytes, so accented or non-Latin text reaches the limit with fewer than 200 letters.
    if (text.size() > PushNotificationMessages::kMaxTextLength) return false;
    for (const char c : text) {
        // Keeps UTF-8 bytes from 0x80 up from comparing as negative numbers, and so as control
        // characters, where char is signed.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) return false;
    }
    return true;
}

std::optional<std::vector<std::string>> ReadTexts(const nlohmann::ordered_json& property, const char* key) {
    const auto found = property.find(key);
    if (found == property.end() || !found->is_array()) return std::nullopt;
    std::vector<std::string> texts;
    for (const auto& entry : *found) {
        // An empty string is accepted here, as is an empty array; LocalNotificationManager
        // schedules no reminder when the drawn title or body is empty.
        if (!entry.is_string() || !IsPlainLine(entry.get_ref<const std::string&>())) return std::nullopt;
        texts.push_back(entry.get<std::string>());
    }
    return texts;
}

}  // namespace

std::shared_ptr<const PushNotificationMessages> PushNotificationMessages::Load(engine::Resources& resources) {
    const std::string name(kAssetName);
    const auto asset = resources.Load<engine::TextAsset>(name);
    if (!asset) {
        KOZ::LogError("Could not found " + name + " asset");
        return nullptr;
    }
    const auto document = engine::ParseJson(asset->text(), vornex::ConfigurationService::kAssetLimits);
    // Broken JSON and a wrong shape both end as no messages, so they share the one error line
    // below.
    std::optional<PushNotificationMessages> messages = document ? FromJson(*document) : std::nullopt;
    if (!messages) {
        KOZ::LogError("Could not read the " + name + " asset");
        return nullptr;
    }
    return std::make_shared<const PushNotificationMessages>(std::move(*messages));
}

std::optional<PushNotificationMessages> PushNotificationMessages::FromJson(
    const nlohmann::ordered_json& document) {
    if (!document.is_object()) return std::nullopt;
    const auto property = document.find("pushNotificationProperty");
    if (property == document.end() || !property->is_object()) return std::nullopt;
    std::optional<std::vector<std::string>> titles = ReadTexts(*property, "t");
    std::optional<std::vector<std::string>> bodies = ReadTexts(*property, "b");
    if (!titles || !bodies) return std::nullopt;
    PushNotificationMessages messages;
    messages.pushNotificationProperty.t = std::move(*titles);
    messages.pushNotificationProperty.b = std::move(*bodies);
    return messages;
}
