// The ad-mediation keys asset "ironsource", read the way the configuration service reads it: any text
// gives keys of a sane length, or nothing. Keys written back read the same.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/platform/Json.h"
#include "servicekit/adunits/IronSourceConfiguration.h"
#include "servicekit/core/ConfigurationService.h"

namespace {

// A trap ends the process on the spot, so the fuzzer keeps the input that broke the rule. Unlike
// assert, it still fires with NDEBUG defined.
void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

constexpr engine::JsonLimits kLimits = vornex::ConfigurationService::kAssetLimits;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<nlohmann::ordered_json> document = engine::ParseJson(text, kLimits);
    if (!document) return 0;
    std::optional<vornex::IronSourceConfiguration> read =
        vornex::IronSourceConfiguration::FromJson(*document);
    // Valid JSON may still be refused as a configuration. That is an accepted outcome, so the
    // checks below run only on keys that were read.
    if (!read) return 0;
    using Configuration = vornex::IronSourceConfiguration;
    Expect(read->appKeyIos.size() <= Configuration::kMaxKeyLength);
    Expect(read->appKeyAndroid.size() <= Configuration::kMaxKeyLength);
    // Addresses are compared, not text: GetKey must return a reference to the Android field
    // itself. A copy, or an iOS key with equal text, would trap.
    Expect(&read->GetKey() == &read->appKeyAndroid);

    nlohmann::ordered_json written = {
        {"appKeyIos", read->appKeyIos}, {"appKeyAndroid", read->appKeyAndroid}, {"consent", read->consent}};
    // The same limits apply as on the first read, so what is written must fit them too.
    std::optional<nlohmann::ordered_json> reparsed = engine::ParseJson(engine::DumpJson(written), kLimits);
    Expect(reparsed.has_value());
    std::optional<Configuration> again = Configuration::FromJson(*reparsed);
    // Testing `again` first keeps a refused second read from being dereferenced.
    Expect(again && again->appKeyIos == read->appKeyIos && again->appKeyAndroid == read->appKeyAndroid &&
           again->consent == read->consent);
    return 0;
}
