#pragma once

#include <optional>
#include <string_view>

#include "engine/sdk/EventUploader.h"

namespace engine {
class World;
}

// Whether and where the events the sinks keep are sent, from the asset "EventUpload":
//   { "collector": "https://...", "consent": false }
// Both are off as the game ships: nothing leaves the device until a collector is set and the player's
// consent is recorded as true. A missing asset leaves the upload off; one that does not read so says.
class EventUploadSettings {
  public:
    static constexpr std::string_view kAssetPath = "EventUpload";

    EventUploadSettings() = delete;

    // Reads the asset and hands the settings to the world's uploader.
    static void Apply(engine::World& world);
    // None when the text is not an object whose members, where given, are a text and a yes/no.
    static std::optional<engine::EventUploader::Settings> FromText(std::string_view text);
};
