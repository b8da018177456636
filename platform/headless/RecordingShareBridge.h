#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/ShareBridge.h"

namespace engine {

// A share plugin for tests and headless runs: checks each picture as the desktop's would and keeps,
// for the dump, what it was handed.
class RecordingShareBridge : public ShareBridge {
  public:
    struct Share {
        std::size_t bytes = 0;  // of the decoded JPEG; 0 when refused
        std::string text;
        std::string refused;  // why, when it was
    };

    void Init() override { ++inits_; }
    bool ShareMe(const std::string& base64Image, const std::string& text) override;

    int inits() const { return inits_; }
    const std::vector<Share>& shares() const { return shares_; }
    // [{"bytes": 5120, "text": ""} or {"refused": "not a JPEG picture"}, ...]
    nlohmann::ordered_json Report() const;

  private:
    std::vector<Share> shares_;
    int inits_ = 0;
};

}  // namespace engine
