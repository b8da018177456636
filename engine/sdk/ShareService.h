#pragma once

#include <memory>

#include "engine/sdk/ShareBridge.h"

namespace engine {

// Where game code finds the share plugin: world.Get<ShareService>().bridge(). Starts with one that
// shares nothing; the desktop puts in the one that saves to the pictures folder, the headless runner
// a recorder.
class ShareService {
  public:
    ShareService();

    const std::shared_ptr<ShareBridge>& bridge() const { return bridge_; }
    // None puts back the one that shares nothing.
    void SetBridge(std::shared_ptr<ShareBridge> bridge);

  private:
    std::shared_ptr<ShareBridge> bridge_;
};

}  // namespace engine
