/*
 * Decodes each shared picture to validate it and logs the outcome, accepted or refused, in one
 * list that the report turns into JSON.
 */
#include "platform/headless/RecordingShareBridge.h"

#include "engine/platform/Log.h"
#include "engine/sdk/SharedPicture.h"

namespace engine {

bool RecordingShareBridge::ShareMe(const std::string& base64Image, const std::string& text) {
    std::string why;
    std::optional<SharedPicture> picture = SharedPicture::FromBase64(base64Image, why);
    if (!picture) {
        Log::Warning("Share refused: the picture is " + why);
        // Refusals are logged too. The report tells the two kinds apart by whether the reason is
        // empty, so a refusal needs a non-empty one.
        shares_.push_back({0, text, why});
        return false;
    }
    shares_.push_back({picture->jpeg.size(), text, ""});
    return true;
}

nlohmann::ordered_json RecordingShareBridge::Report() const {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Share& share : shares_)
        if (share.refused.empty())
            list.push_back({{"bytes", share.bytes}, {"text", share.text}});
        else
            list.push_back({{"refused", share.refused}});
    return list;
}

}  // namespace engine
