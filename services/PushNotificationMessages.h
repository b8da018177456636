#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/PushNotificationProperty.h"

namespace engine {
class Resources;
}

// The configuration asset of reminder texts:
//   {"pushNotificationProperty": {"t": ["title", ...], "b": ["body", ...]}}
class PushNotificationMessages {
  public:
    static constexpr std::string_view kAssetName = "PushNotificationMessages";
    // A notification shows a line or two; anything longer is a mistake in the asset.
    static constexpr std::size_t kMaxTextLength = 200;

    PushNotificationProperty pushNotificationProperty;

    // None, with an error line, when the asset is missing or does not read as a message list.
    static std::shared_ptr<const PushNotificationMessages> Load(engine::Resources& resources);
    // Refuses anything but two arrays of short texts without control characters.
    static std::optional<PushNotificationMessages> FromJson(const nlohmann::ordered_json& document);
};
