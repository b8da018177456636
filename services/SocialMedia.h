#pragma once

#include <memory>
#include <string>

namespace engine {
class ShareBridge;
}

// The small bridge to the platform's share plugin. Making one binds the running world's plugin and
// sets it up; nothing in the game makes one yet.
class SocialMedia {
  public:
    SocialMedia();

    // Shares a JPEG given as Base64 text.
    void ShareMe(const std::string& base64Img);
    // Shares the picture of the game built into the program.
    void Clicked();

  private:
    std::shared_ptr<engine::ShareBridge> plugin_;
};
