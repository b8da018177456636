/*
 * Holds the current share bridge and replaces a null one with a NoShareBridge, so bridge() never
 * returns null.
 */
#include "engine/sdk/ShareService.h"

#include "engine/sdk/NoShareBridge.h"

namespace engine {

ShareService::ShareService() : bridge_(std::make_shared<NoShareBridge>()) {}

void ShareService::SetBridge(std::shared_ptr<ShareBridge> bridge) {
    bridge_ = bridge ? std::move(bridge) : std::make_shared<NoShareBridge>();
}

}  // namespace engine
