#pragma once

#include <string>

#include "engine/platform/Log.h"
#include "engine/sdk/ShareBridge.h"

namespace engine {

// A platform that cannot share: every picture is refused.
class NoShareBridge : public ShareBridge {
  public:
    void Init() override {}
    bool ShareMe(const std::string& /*base64Image*/, const std::string& /*text*/) override {
        Log::Warning("Share: nothing here can share a picture");
        return false;
    }
};

}  // namespace engine
