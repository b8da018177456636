/*
 * Turns JSON text into a bounded list of apps and back again. The server's answer and the cached
 * text share one path: Parse bounds the text, CheckAll bounds the list, and Check judges each
 * entry, so a cached app has to pass the same tests as a downloaded one. Serialise writes the same
 * keys that Check reads, so a key changed in one must change in the other. Nothing is kept between
 * calls.
 */
#include "services/CrossPromoList.h"

#include <algorithm>
#include <array>

#include "engine/net/HttpClient.h"
#include "engine/platform/Json.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 3> kStoreHosts = {"play.google.com", "apps.apple.com",
                                                         "itunes.apple.com"};

// Printable text without control characters, at most `limit` bytes; what a label may show.
std::optional<std::string> Text(const Json& app, const char* key, std::size_t limit, bool required) {
    const auto found = app.find(key);
    // A missing key and an explicit null count as the same thing. An optional text then reads as
    // empty, so no value from this function means a refusal, not an absence.
    if (found == app.end() || found->is_null())
        return required ? std::nullopt : std::optional<std::string>("");
    if (!found->is_string()) return std::nullopt;
    const std::string& text = found->get_ref<const std::string&>();
    // The limit counts bytes, not letters: with kMaxTitle at 80, forty two-byte UTF-8 letters just
    // fit and one more is refused.
    if (text.size() > limit || (required && text.empty())) return std::nullopt;
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would compare as -61 and be taken for a
        // control character without this cast.
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
    return plain ? std::optional<std::string>(text) : std::nullopt;
}

bool IsPackageName(const std::string& name) {
    // An empty name would pass here; Check relies on Text, with `required` set, to have refused it
    // already.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
               c == '_';
    });
}

std::optional<B_App> Check(const Json& app) {
    if (!app.is_object()) return std::nullopt;
    const auto platform = app.find("Platform");
    const auto package = Text(app, "Package", CrossPromoList::kMaxPackage, true);
    const auto title = Text(app, "Title", CrossPromoList::kMaxTitle, true);
    const auto description = Text(app, "Description", CrossPromoList::kMaxDescription, false);
    const auto url = Text(app, "URL", engine::HttpClient::kMaxUrlLength, true);
    const auto video = Text(app, "VideoURL", engine::HttpClient::kMaxUrlLength, true);
    // The order matters: the iterator and each optional are tested before they are dereferenced.
    // URL has to be a store page, while the trailer may be on another host as long as it can be
    // sent.
    if (platform == app.end() || !platform->is_number_integer() || !package || !IsPackageName(*package) ||
        !title || !description || !url || !CrossPromoList::IsStoreUrl(*url) || !video ||
        !engine::HttpClient::IsSendableUrl(*video))
        return std::nullopt;
    const auto code = platform->get<std::int64_t>();
    // Tested before the cast to 32 bits: 4294967297 is refused here instead of turning into 1.
    if (code < INT32_MIN || code > INT32_MAX) return std::nullopt;
    return B_App{static_cast<std::int32_t>(code), *package, *title, *description, *url, *video};
}

std::optional<CrossPromoList::Parsed> CheckAll(const Json& list) {
    // An overlong list is refused whole, not cut: 50 entries pass, 51 give none. Below that, three
    // entries with one bad give two apps, in their order, and `dropped` 1.
    if (!list.is_array() || list.size() > CrossPromoList::kMaxApps) return std::nullopt;
    CrossPromoList::Parsed parsed;
    for (const Json& entry : list) {
        if (std::optional<B_App> app = Check(entry))
            parsed.apps.Apps.push_back(std::move(*app));
        else
            ++parsed.dropped;
    }
    return parsed;
}

std::optional<Json> Parse(std::string_view text) {
    // The cached form adds one level, the {"apps": ...} around the answer.
    return engine::ParseJson(text,
                             {.maxBytes = CrossPromoList::kMaxBytes, .maxDepth = CrossPromoList::kMaxDepth});
}

}  // namespace

std::optional<CrossPromoList::Parsed> CrossPromoList::ParseAnswer(std::string_view body, std::string& why) {
    const std::optional<Json> json = Parse(body);
    if (!json) {
        why = "not JSON, or too large or deep";
        return std::nullopt;
    }
    std::optional<Parsed> parsed = CheckAll(*json);
    // `why` is written on failure only; on success the caller's text stays as it was.
    if (!parsed) why = "not a list of at most " + std::to_string(kMaxApps) + " apps";
    return parsed;
}

std::optional<CrossPromoList::Parsed> CrossPromoList::ParseCached(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const std::optional<Json> json = Parse(text);
    if (!json || !json->is_object()) return std::nullopt;
    const auto apps = json->find("apps");
    return apps == json->end() ? std::nullopt : CheckAll(*apps);
}

std::string CrossPromoList::Serialise(const B_Apps& apps) {
    // Made an array from the start so that an empty list is written as one. A default value would
    // stay null, which CheckAll refuses when the cache is read back.
    Json list = Json::array();
    for (const B_App& app : apps.Apps)
        list.push_back({{"Platform", app.AppPlatform},
                        {"Package", app.AppPackage},
                        {"Title", app.AppTitle},
                        {"Description", app.AppDescription},
                        {"URL", app.AppURL},
                        {"VideoURL", app.VideoURL}});
    return engine::DumpJson(Json{{"apps", std::move(list)}});
}

bool CrossPromoList::IsStoreUrl(std::string_view url) {
    constexpr std::string_view kScheme = "https://";
    if (!engine::HttpClient::IsSendableUrl(url)) return false;
    // Cuts the first 8 characters without looking at them, so this must stay behind the
    // IsSendableUrl test.
    const std::string_view rest = url.substr(kScheme.size());
    // The host ends at the first slash, question mark or hash, or at the end of the text. It must
    // equal an entry exactly: "play.google.com:443" matches none.
    const std::string_view host = rest.substr(0, rest.find_first_of("/?#"));
    // No port, no user part: the host named is the host reached.
    return std::find(kStoreHosts.begin(), kStoreHosts.end(), host) != kStoreHosts.end();
}
