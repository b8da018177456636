/*
 * Reads the upload settings from an asset and passes them to the world's uploader. Apply loads the
 * text and FromText judges it without touching the world. Configure is called only when the whole
 * text reads, so after a missing or refused asset the uploader keeps the settings it had.
 */
#include "services/EventUploadSettings.h"

#include <memory>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

namespace {

constexpr engine::JsonLimits kLimits{16 * 1024, 4};

}  // namespace

void EventUploadSettings::Apply(engine::World& world) {
    std::shared_ptr<const engine::TextAsset> asset =
        world.Get<engine::Resources>().Load<engine::TextAsset>(kAssetPath);
    if (!asset) return;
    std::optional<engine::EventUploader::Settings> settings = FromText(asset->text());
    if (!settings) {
        engine::Log::Warning("Could not read the " + std::string(kAssetPath) + " asset; nothing is sent");
        return;
    }
    world.Get<engine::EventUploader>().Configure(std::move(*settings));
}

std::optional<engine::EventUploader::Settings> EventUploadSettings::FromText(std::string_view text) {
    std::optional<nlohmann::ordered_json> document = engine::ParseJson(text, kLimits);
    if (!document || !document->is_object()) return std::nullopt;
    engine::EventUploader::Settings settings;
    // An absent member keeps the default that Settings gives it.
    if (auto collector = document->find("collector"); collector != document->end()) {
        if (!collector->is_string()) return std::nullopt;
        settings.collector = collector->get<std::string>();
    }
    if (auto consent = document->find("consent"); consent != document->end()) {
        // Consent must be a real boolean: "true" in quotes, 1 or null refuses the whole document,
        // the collector included, rather than being taken for a yes.
        if (!consent->is_boolean()) return std::nullopt;
        settings.consent = consent->get<bool>();
    }
    return settings;
}
