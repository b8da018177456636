#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/platform/Json.h"
#include "servicekit/core/InjectServiceAttribute.h"
#include "servicekit/core/PlainService.h"

namespace vornex {

// Loads the configuration asset a service names with its ServiceConfiguration mark. An asset class
// reads itself from the asset's JSON with `static std::optional<Asset> FromJson(const
// nlohmann::ordered_json&)`, refusing what it cannot use.
class ConfigurationService : public PlainService {
  public:
    static InjectServiceAttribute InjectService() { return {}; }

    // Configuration assets are outside data, and none of them needs more than this.
    static constexpr engine::JsonLimits kAssetLimits{64 * 1024, 8};

    // None when the service has no mark, the asset is missing ("Could not found <name> asset") or it
    // does not read as the asset class; each failure writes an error line.
    template <class Service, class Asset>
    std::shared_ptr<const Asset> GetConfiguration() const;

    // The asset at `name` as JSON, or none with an error line.
    std::optional<nlohmann::ordered_json> LoadDocument(std::string_view name) const;

  private:
    static void ReportUnreadable(std::string_view name);
};

template <class Service, class Asset>
std::shared_ptr<const Asset> ConfigurationService::GetConfiguration() const {
    if constexpr (!requires { Service::ServiceConfiguration(); }) {
        return nullptr;
    } else {
        const auto mark = Service::ServiceConfiguration();
        std::optional<nlohmann::ordered_json> document = LoadDocument(mark.Name);
        if (!document) return nullptr;
        std::optional<Asset> asset = Asset::FromJson(*document);
        if (!asset) {
            ReportUnreadable(mark.Name);
            return nullptr;
        }
        return std::make_shared<const Asset>(std::move(*asset));
    }
}

}  // namespace vornex
