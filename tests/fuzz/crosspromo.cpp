// The cross-promotion server's answer comes from the network: any text gives either a refusal with a
// reason or a list of at most the app limit whose every app passes the checks, whose store pages are
// store pages, and which reads back the same from the cache it is written to.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/net/HttpClient.h"
#include "services/CrossPromoList.h"

namespace {

void Expect(bool holds) {
    if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string why;
    const auto parsed = CrossPromoList::ParseAnswer(text, why);
    if (!parsed) {
        Expect(!why.empty());
        return 0;
    }
    Expect(parsed->apps.Apps.size() <= CrossPromoList::kMaxApps);
    for (const B_App& app : parsed->apps.Apps) {
        Expect(CrossPromoList::IsStoreUrl(app.AppURL));
        Expect(engine::HttpClient::IsSendableUrl(app.VideoURL));
        Expect(!app.AppTitle.empty() && app.AppTitle.size() <= CrossPromoList::kMaxTitle);
    }
    const auto cached = CrossPromoList::ParseCached(CrossPromoList::Serialise(parsed->apps));
    Expect(cached && cached->dropped == 0 && cached->apps.Apps == parsed->apps.Apps);
    return 0;
}
