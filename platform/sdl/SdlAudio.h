#pragma once

#include <memory>
#include <string>

#include "platform/sdl/AudioMixer.h"

namespace engine {

// The sound card, through SDL: an output device whose callback pulls from an AudioMixer. When the
// default device will not open (a machine without a sound card) it falls back to SDL's "dummy"
// driver, which consumes the mix silently, so the game runs the same either way.
class SdlAudio {
  public:
    // Nothing, with the reason, only when not even the dummy driver starts.
    static std::unique_ptr<SdlAudio> Open(std::string& error);
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    const std::shared_ptr<AudioMixer>& mixer() const { return mixer_; }
    const std::string& driver() const { return driver_; }

  private:
    SdlAudio() = default;
    static void Callback(void* self, unsigned char* stream, int bytes);
    bool OpenDevice(std::string& error);

    std::shared_ptr<AudioMixer> mixer_;
    unsigned device_ = 0;
    std::string driver_;
};

}  // namespace engine
