#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/sdk/ShareBridge.h"
#include "engine/sdk/WallTime.h"

namespace engine {

// Sharing on the desktop: the picture is saved into the user's pictures folder (made when missing)
// as "checkpoint-YYYYMMDD-HHMMSS.jpg", numbered on rather than replacing a file of that name, and the
// path is logged. The file appears whole or not at all: it is written under a temporary name, synced,
// then linked into place.
class DesktopShareBridge : public ShareBridge {
  public:
    using Clock = std::function<WallTime()>;

    DesktopShareBridge(std::filesystem::path folder, Clock clock);
    // Into the folder PicturesFolder finds for this user; none when it finds none.
    static std::shared_ptr<DesktopShareBridge> ForUser();

    void Init() override {}
    bool ShareMe(const std::string& base64Image, const std::string& text) override;

    const std::filesystem::path& folder() const { return folder_; }
    // The file the last share wrote; empty before one.
    const std::filesystem::path& lastSaved() const { return lastSaved_; }

  private:
    bool Save(const std::vector<std::byte>& jpeg);
    std::string BaseName() const;

    std::filesystem::path folder_;
    Clock clock_;
    std::filesystem::path lastSaved_;
};

}  // namespace engine
