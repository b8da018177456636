#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/sdl/GlViewport.h"

union SDL_Event;
struct SDL_Window;

namespace engine {

class GlRenderer;
class SdlAudio;
class SdlRenderHook;
class World;

// The desktop backend: an SDL2 window with an OpenGL ES 3.0 context, the frame loop around
// World::Step, keys, mouse and touch fed to the engine. A portrait window of any phone or tablet shape
// is the game's picture edge to edge; a landscape one shows the portrait game centred on a backdrop.
//
// With a screenshot path it runs a fixed number of frames on the virtual clock (no vsync, no sleeping)
// under SDL's "offscreen" driver unless another is chosen, then writes the last frame as a PNG.
class SdlApp {
  public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "Checkpoint";
        bool fullscreen = false;
        bool vsync = true;
        std::filesystem::path screenshot;  // empty: an ordinary window
        long frames = -1;                  // stop after this many; -1 runs until quit
        bool audio = true;
        // Called once the first frame is on the screen and the GL has finished drawing it.
        std::function<void()> firstFramePresented;
    };

    explicit SdlApp(Options options);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Whether a window could appear at all: an X or Wayland display, or a video driver chosen by
    // hand (SDL_VIDEODRIVER), or a screenshot run, which brings its own.
    static bool DisplayLikely(const Options& options);

    // Initialises SDL video, the window and the GL context; false with the reason in `error`. Sound
    // comes later, once Run has put up the first frame (OpenAudio).
    bool Open(std::string& error);
    // Opens the sound device, once, and hands the world's sound to it.
    void OpenAudio(World& world);
    // Frames until the window closes, the application asks to quit or the frame budget is spent.
    // Returns the process exit code (a screenshot that could not be written is a failure).
    int Run(World& world);

    // One frame of real (or, for screenshots, virtual) time: events, Step (which renders), swap.
    // The world must be attached first (Run does both); a world draws only while attached.
    void Frame(World& world, double realDelta);
    void Attach(World& world);
    void Detach();
    // What the window shows (the game's picture and any backdrop around it) as RGBA rows, bottom row
    // first as GL reads them.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    bool WriteScreenshot(const std::filesystem::path& path) const;

    GlViewport viewport() const { return viewport_; }
    // The game's picture in a drawable of this size: all of it for a portrait shape from 3:4 to 9:21;
    // for a wider one a 9:16 column of its full height, centred; for a taller one its full width at
    // 9:21, centred. What is left shows the backdrop.
    static GlViewport FitPortrait(int drawableWidth, int drawableHeight);
    const std::string& glVersion() const { return glVersion_; }
    // The renderer of an open window, for its counts; none before Open.
    const GlRenderer* renderer() const { return renderer_.get(); }
    // The audio driver in use ("alsa", "pulseaudio", "dummy", ...), or empty without sound.
    std::string audioDriver() const;
    bool quitRequested() const { return quit_; }
    SDL_Window* window() const { return window_; }
    void RenderNow(World& world);  // the render hook calls this in the Render phase
    // Off, frames still run but draw nothing: a scripted screenshot only needs its last frame drawn.
    void SetDrawing(bool drawing) { drawing_ = drawing; }
    bool drawing() const { return drawing_; }
    // While on, every frame's wall time, from the start of World::Step until the GPU has finished
    // its picture (the driver is made to finish, or queued work would hide in the next frame).
    void SetTiming(bool timing) { timing_ = timing; }
    const std::vector<double>& frameSeconds() const { return frameSeconds_; }
    // The UI's draw calls in each timed frame.
    const std::vector<int>& uiDrawCalls() const { return uiDrawCalls_; }
    void FrameBegins();  // the render hook calls these at the frame's first and last phase
    void FrameEnds();

  private:
    void PumpEvents(World& world);
    void HandleEvent(World& world, const SDL_Event& event);
    void HandleWindowEvent(World& world, const SDL_Event& event);
    void HandleKey(World& world, int symbol);
    void HandlePointerEvent(World& world, const SDL_Event& event);
    void HandleTouchEvent(World& world, const SDL_Event& event);
    int TouchId(int64_t finger, bool allocate);
    // Tells the world's input how big the game picture is, when it changes.
    void PublishScreen(World& world);
    void UpdateViewport();
    void ToggleFullscreen();
    // Window coordinates (points) to game pixels: origin at the viewport's lower left, y up.
    glm::vec2 ToGame(float windowX, float windowY) const;
    void Pace(std::chrono::steady_clock::time_point frameStart, int targetFrameRate);

    Options options_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlAudio> audio_;
    SdlRenderHook* hook_ = nullptr;
    World* world_ = nullptr;
    std::unordered_map<int64_t, int> touchIds_;  // SDL finger → engine pointer id
    int nextTouchId_ = 1;                        // 0 is the mouse
    bool mouseHeld_ = false;
    GlViewport viewport_;
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    std::string glVersion_;
    bool videoInitialised_ = false;
    bool audioTried_ = false;
    bool vsync_ = false;
    bool outOfSight_ = false;
    bool focused_ = true;
    // Whether the first frame has run; a pause waits for it.
    bool started_ = false;
    bool quit_ = false;
    bool drawing_ = true;
    bool timing_ = false;
    std::chrono::steady_clock::time_point frameStart_{};
    std::vector<double> frameSeconds_;
    std::vector<int> uiDrawCalls_;
};

}  // namespace engine
