#include "platform/sdl/SdlApp.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"
#include "platform/sdl/GlRenderer.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderHook.h"

namespace engine {

namespace {

// Portrait shapes from a tablet's 3:4 to a tall phone's 9:21 fill the window; the game is laid out
// for all of them. Anything wider is a desktop window: the game stands in it at its reference 9:16.
constexpr float kWidestPortrait = 3.0f / 4.0f;
constexpr float kTallestPortrait = 9.0f / 21.0f;
constexpr float kReferenceAspect = 9.0f / 16.0f;
constexpr int kMouseId = 0;

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

GlViewport SdlApp::FitPortrait(int width, int height) {
    GlViewport v{0, 0, width, height};
    if (width <= 0 || height <= 0) return v;
    const float aspect = float(width) / float(height);
    if (aspect > kWidestPortrait + 1e-4f) {
        v.width = std::max(1, int(float(height) * kReferenceAspect + 0.5f));
        v.x = (width - v.width) / 2;
    } else if (aspect < kTallestPortrait - 1e-4f) {
        v.height = std::max(1, int(float(width) / kTallestPortrait + 0.5f));
        v.y = (height - v.height) / 2;
    }
    return v;
}

SdlApp::SdlApp(Options options) : options_(std::move(options)) {}

SdlApp::~SdlApp() {
    Detach();
    audio_.reset();
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlApp::DisplayLikely(const Options& options) {
    return !options.screenshot.empty() || EnvSet("DISPLAY") || EnvSet("WAYLAND_DISPLAY") ||
           EnvSet("SDL_VIDEODRIVER");
}

bool SdlApp::Open(std::string& error) {
    // A screenshot needs no screen: the offscreen driver renders through EGL into memory.
    if (!options_.screenshot.empty()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video did not start: ") + SDL_GetError();
        return false;
    }
    videoInitialised_ = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.width, options_.height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    glVersion_ = std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";

    // Screenshots run on the virtual clock, where waiting for the display would only slow them down.
    vsync_ = options_.screenshot.empty() && options_.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (options_.screenshot.empty() && options_.vsync && !vsync_)
        Log::Warning(std::string("no vsync (") + SDL_GetError() + "); pacing frames by sleeping");
    if (!options_.screenshot.empty()) SDL_GL_SetSwapInterval(0);

    renderer_ = std::make_unique<GlRenderer>();
    if (!renderer_->ok()) {
        error = "the GL shaders did not build on " + glVersion_;
        return false;
    }
    UpdateViewport();
    Log::Info("Window " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) + " on " +
              SDL_GetCurrentVideoDriver() + ", " + glVersion_);
    return true;
}

void SdlApp::OpenAudio(World& world) {
    if (!options_.audio || audioTried_) return;
    audioTried_ = true;
    // A screenshot has nobody listening.
    if (!options_.screenshot.empty()) setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string audioError;
    audio_ = SdlAudio::Open(audioError);
    if (!audio_) {
        Log::Warning("Running without sound: " + audioError);
        return;
    }
    Log::Info("Sound: " + audio_->driver());
    // Whatever started before is handed over and plays on from where it is.
    world.Get<AudioSystem>().SetBackend(audio_->mixer());
}

void SdlApp::Attach(World& world) {
    Detach();
    world_ = &world;
    hook_ = &world.Get<SdlRenderHook>();
    hook_->Attach(this);
    PublishScreen(world);
    if (audio_) world.Get<AudioSystem>().SetBackend(audio_->mixer());
}

std::string SdlApp::audioDriver() const {
    return audio_ ? audio_->driver() : std::string();
}

void SdlApp::Detach() {
    if (world_ && audio_) {
        AudioSystem* system = world_->Find<AudioSystem>();
        if (system && system->backend() == audio_->mixer()) system->SetBackend(nullptr);
    }
    if (hook_) hook_->Attach(nullptr);
    hook_ = nullptr;
    world_ = nullptr;
    touchIds_.clear();
    mouseHeld_ = false;
}

void SdlApp::UpdateViewport() {
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    viewport_ = FitPortrait(drawableWidth_, drawableHeight_);
    if (world_) PublishScreen(*world_);
}

void SdlApp::PublishScreen(World& world) {
    Input& input = world.Get<Input>();
    input.SetScreenSize(viewport_.width, viewport_.height);
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    float dpi = 0;
    if (display >= 0 && SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) == 0 && dpi > 0) input.SetDpi(dpi);
}

glm::vec2 SdlApp::ToGame(float windowX, float windowY) const {
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // On high-DPI screens the drawable has more pixels than the window has points.
    float sx = float(drawableWidth_) / float(std::max(windowWidth, 1));
    float sy = float(drawableHeight_) / float(std::max(windowHeight, 1));
    float px = windowX * sx - float(viewport_.x);
    float pyFromTop = windowY * sy;
    float py = float(drawableHeight_) - pyFromTop - float(viewport_.y);
    return {px, py};
}

void SdlApp::ToggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateViewport();
}

void SdlApp::PumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        HandleEvent(world, event);
}

void SdlApp::HandleEvent(World& world, const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(world, event);
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            HandleKey(world, event.key.keysym.sym);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            // A paused game reads no input until it is back, so what the pointer does meanwhile (a mouse
            // passing over the window) would only pile up; a click that brings focus arrives after it.
            if (!world.applicationPaused()) HandlePointerEvent(world, event);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            if (!world.applicationPaused()) HandleTouchEvent(world, event);
            break;
        default:
            break;
    }
}

void SdlApp::HandleKey(World& world, int symbol) {
    static constexpr std::pair<SDL_Keycode, Key> kKeys[] = {{SDLK_LEFT, Key::Left},
                                                            {SDLK_RIGHT, Key::Right},
                                                            {SDLK_SPACE, Key::Space},
                                                            {SDLK_r, Key::R},
                                                            {SDLK_i, Key::I}};
    Input& input = world.Get<Input>();
    if (symbol == SDLK_F11) ToggleFullscreen();
    // Escape stands in for the phone's back key.
    if (symbol == SDLK_ESCAPE || symbol == SDLK_AC_BACK) input.InjectBack();
    for (const auto& [sdl, key] : kKeys)
        if (symbol == sdl) input.InjectKey(key);
}

void SdlApp::HandlePointerEvent(World& world, const SDL_Event& event) {
    Input& input = world.Get<Input>();
    if (event.type == SDL_MOUSEMOTION) {
        // Fingers arrive as touches of their own; their mouse echo would count twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID) return;
        input.InjectPointerMove(kMouseId, ToGame(float(event.motion.x), float(event.motion.y)));
        return;
    }
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
    glm::vec2 at = ToGame(float(event.button.x), float(event.button.y));
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        mouseHeld_ = true;
        input.InjectPointerDown(kMouseId, at);
    } else if (mouseHeld_) {
        mouseHeld_ = false;
        input.InjectPointerUp(kMouseId, at);
    }
}

int SdlApp::TouchId(int64_t finger, bool allocate) {
    auto it = touchIds_.find(finger);
    if (it != touchIds_.end()) return it->second;
    if (!allocate) return -1;
    int id = nextTouchId_++;
    if (nextTouchId_ > 1000000) nextTouchId_ = 1;
    touchIds_[finger] = id;
    return id;
}

void SdlApp::HandleTouchEvent(World& world, const SDL_Event& event) {
    Input& input = world.Get<Input>();
    int windowWidth = 1, windowHeight = 1;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    // Finger positions come normalised to the window.
    glm::vec2 at = ToGame(event.tfinger.x * float(windowWidth), event.tfinger.y * float(windowHeight));
    int64_t finger = int64_t(event.tfinger.fingerId);
    if (event.type == SDL_FINGERDOWN) {
        input.InjectPointerDown(TouchId(finger, true), at);
        return;
    }
    int id = TouchId(finger, false);
    if (id < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        input.InjectPointerMove(id, at);
    } else {
        input.InjectPointerUp(id, at);
        touchIds_.erase(finger);
    }
}

void SdlApp::HandleWindowEvent(World& world, const SDL_Event& event) {
    switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            UpdateViewport();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: {
            focused_ = false;
            // A press the window will never see released would otherwise stay held forever.
            Input& input = world.Get<Input>();
            if (mouseHeld_) input.InjectPointerCancel(kMouseId);
            for (const auto& [finger, id] : touchIds_)
                input.InjectPointerCancel(id);
            mouseHeld_ = false;
            touchIds_.clear();
            break;
        }
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            outOfSight_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            outOfSight_ = false;
            break;
        default:
            return;
    }
    // Like a phone sending the app to the background: out of focus or out of sight is paused. The
    // first frame runs whatever the window is doing, so its start-up is what the first picture shows.
    if (started_) world.SetApplicationPaused(!focused_ || outOfSight_);
}

void SdlApp::RenderNow(World& world) {
    if (!renderer_ || outOfSight_ || !drawing_) return;
    if (viewport_.width < drawableWidth_ || viewport_.height < drawableHeight_)
        renderer_->DrawBackdrop(drawableWidth_, drawableHeight_);
    renderer_->Render(world, viewport_);
}

void SdlApp::FrameBegins() {
    frameStart_ = std::chrono::steady_clock::now();
}

void SdlApp::FrameEnds() {
    if (!timing_) return;
    if (renderer_ && drawing_) glFinish();
    if (renderer_ && drawing_) uiDrawCalls_.push_back(renderer_->uiDrawCalls());
    frameSeconds_.push_back(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - frameStart_).count());
}

void SdlApp::Frame(World& world, double realDelta) {
    PumpEvents(world);
    world.Step(realDelta);
    if (started_) return;
    started_ = true;
    world.SetApplicationPaused(!focused_ || outOfSight_);
}

void SdlApp::Pace(std::chrono::steady_clock::time_point frameStart, int targetFrameRate) {
    // Vsync alone would run a 144 Hz screen at 144 frames a second; the game's target rate still holds.
    int rate = targetFrameRate > 0 ? targetFrameRate : (vsync_ ? 0 : 60);
    // Hidden, or paused while out of focus: nothing moves, so a few redraws a second are plenty.
    if (outOfSight_ || !focused_) rate = 10;
    if (rate <= 0) return;
    auto due = frameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(1.0 / rate));
    if (std::chrono::steady_clock::now() < due) std::this_thread::sleep_until(due);
}

int SdlApp::Run(World& world) {
    Attach(world);
    bool screenshot = !options_.screenshot.empty();
    // A screenshot is a replay on the virtual clock; a window must never stall a frame on the disk.
    if (!screenshot) world.Get<Resources>().SetLoadTiming(Resources::LoadTiming::FreeRunning);
    long budget = options_.frames >= 0 ? options_.frames : (screenshot ? 60 : -1);
    auto last = std::chrono::steady_clock::now();
    long frames = 0;
    auto quitAsked = [&] {
        const Application* application = world.Find<Application>();
        return quit_ || (application && application->quitRequested());
    };
    while (!quitAsked() && (budget < 0 || frames < budget)) {
        auto start = std::chrono::steady_clock::now();
        int rate = world.time().targetFrameRate > 0 ? world.time().targetFrameRate : 60;
        double delta = screenshot ? 1.0 / rate : std::chrono::duration<double>(start - last).count();
        // The loading screen comes up in the game's first fixed step; a first frame shorter than one
        // would draw the bare room before it.
        if (frames == 0 && !screenshot) delta = std::max(1.0 / rate, world.time().fixedDeltaTime);
        last = start;
        Frame(world, delta);
        ++frames;
        bool lastFrame = budget >= 0 && frames >= budget;
        if (screenshot && lastFrame) break;  // the picture is still in the back buffer
        if (!outOfSight_) SDL_GL_SwapWindow(window_);
        if (frames == 1 && options_.firstFramePresented) {
            glFinish();
            options_.firstFramePresented();
        }
        // Finding a sound device can take a tenth of a second, more when there is none: the first
        // pictures go up first.
        if (frames == 2) OpenAudio(world);
        if (!screenshot) Pace(start, world.time().targetFrameRate);
    }
    int code = 0;
    if (screenshot) {
        if (WriteScreenshot(options_.screenshot)) {
            Log::Info("Screenshot written to " + options_.screenshot.string() + " after " +
                      std::to_string(frames) + " frames");
        } else {
            Log::Error("Could not write the screenshot " + options_.screenshot.string());
            code = 1;
        }
    }
    Detach();
    return code;
}

bool SdlApp::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!renderer_) return false;
    width = drawableWidth_;
    height = drawableHeight_;
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool SdlApp::WriteScreenshot(const std::filesystem::path& path) const {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!ReadPixels(rgba, width, height)) return false;
    // What the framebuffer keeps in alpha is blending bookkeeping, not transparency of the picture.
    for (size_t i = 3; i < rgba.size(); i += 4)
        rgba[i] = 255;
    return PngWriter::Write(path, width, height, rgba, true);
}

}  // namespace engine
