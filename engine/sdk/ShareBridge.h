#pragma once

#include <string>

namespace engine {

// The platform's share plugin as the game sees it: set up once, then handed pictures to share, each a
// JPEG as Base64 text with a line of text to go with it (which may be empty). Main thread only.
class ShareBridge {
  public:
    ShareBridge() = default;
    virtual ~ShareBridge() = default;
    ShareBridge(const ShareBridge&) = delete;
    ShareBridge& operator=(const ShareBridge&) = delete;

    virtual void Init() = 0;
    // False when the picture was refused or could not be handed on; the reason is logged.
    virtual bool ShareMe(const std::string& base64Image, const std::string& text) = 0;
};

}  // namespace engine
