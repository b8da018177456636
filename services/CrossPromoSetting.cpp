/*
 * Builds the address SDKController asks for the app list. Each way out other than the last returns
 * an empty text, which the controller reads as off. A missing asset or an empty address is silent;
 * other unusable content is logged.
 */
#include "services/CrossPromoSetting.h"

#include "core/KOZ.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"

std::string CrossPromoSetting::Endpoint(engine::Resources& resources) {
    const auto asset = resources.Load<engine::TextAsset>(kAssetName);
    if (!asset) return {};
    const auto json = engine::ParseJson(asset->text(), {.maxBytes = 4096, .maxDepth = 2});
    if (!json || !json->is_object() || !json->contains("server") || !json->at("server").is_string()) {
        KOZ::LogWarning(std::string(kAssetName) + " has no \"server\" text; cross-promotion is off");
        return {};
    }
    std::string base = json->at("server").get<std::string>();
    if (base.empty()) return {};
    // kPath brings its own leading slash, so a base ending in "//" loses both.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    // After a question mark or hash, the appended kPath would land in the query or fragment.
    if (base.find_first_of("?#") != std::string::npos || !engine::HttpClient::IsSendableUrl(base)) {
        KOZ::LogWarning(std::string(kAssetName) +
                        " \"server\" is not a plain https address; cross-promotion is off");
        return {};
    }
    return base + std::string(kPath);
}
