#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What the game may ask of the program around it: which platform it runs on, whether this is a
// development build, where its data lives, to quit, and to show a web page.
class Application {
  public:
    static constexpr int kLinuxDesktop = 13;
    static constexpr std::size_t kMaxUrlLength = 2048;

    // Starts a program from argv (argv[0] looked up on PATH) without waiting for it; false when it
    // could not be started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int platform() const { return platform_; }
    void setPlatform(int code) { platform_ = code; }

    bool isDevelopmentBuild() const { return developmentBuild_; }
    void setDevelopmentBuild(bool development) { developmentBuild_ = development; }

    // Asks the main loop to stop after the current frame; safe from any thread.
    void Quit() { quitRequested_.store(true); }
    bool quitRequested() const { return quitRequested_.load(); }

    // Hands an https:// URL to the desktop's opener. Anything else, or anything with whitespace or
    // control characters in it, is refused with a warning.
    bool OpenURL(const std::string& url);
    static bool IsOpenableUrl(std::string_view url);
    void setLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    const std::string& packageId() const { return packageId_; }
    void setPackageId(std::string id) { packageId_ = std::move(id); }

    const std::filesystem::path& persistentDataPath() const { return persistentDataPath_; }
    void setPersistentDataPath(std::filesystem::path path) { persistentDataPath_ = std::move(path); }

    // The real launcher: posix_spawnp, no shell, the child reaped in the background.
    static bool SpawnDetached(const std::vector<std::string>& argv);

  private:
    Launcher launcher_;
    std::string packageId_ = "com.checkpoint.game";
    std::filesystem::path persistentDataPath_;
    std::atomic<bool> quitRequested_{false};
    int platform_ = kLinuxDesktop;
    bool developmentBuild_;
};

}  // namespace engine
