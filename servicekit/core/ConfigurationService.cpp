/*
 * Turns a named text asset into JSON, from which GetConfiguration then builds the asset class.
 * Malformed JSON and content the class refuses share one error line, so callers only have to test
 * for none.
 */
#include "servicekit/core/ConfigurationService.h"

#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

namespace vornex {

std::optional<nlohmann::ordered_json> ConfigurationService::LoadDocument(std::string_view name) const {
    engine::World* world = engine::World::CurrentOrNull();
    // Without a current world the asset is null and is reported like a missing one.
    std::shared_ptr<const engine::TextAsset> asset =
        world ? world->Get<engine::Resources>().Load<engine::TextAsset>(name) : nullptr;
    if (!asset) {
        engine::Log::Error("Could not found " + std::string(name) + " asset");
        return std::nullopt;
    }
    std::optional<nlohmann::ordered_json> document = engine::ParseJson(asset->text(), kAssetLimits);
    if (!document) ReportUnreadable(name);
    return document;
}

void ConfigurationService::ReportUnreadable(std::string_view name) {
    engine::Log::Error("Could not read the " + std::string(name) + " asset");
}

}  // namespace vornex
