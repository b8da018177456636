/*
 * Sets up SDL sound output and feeds it from a mixer. Open tries the driver SDL picks, then once
 * more on the dummy driver, with OpenDevice doing the work for both tries. From the moment the
 * device is unpaused until the destructor closes it, SDL runs Callback on its own audio thread.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<SdlAudio> SdlAudio::Open(std::string& error) {
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && audio->OpenDevice(error)) return audio;
    // Kept before the retry clears `error`, so the messages below can still name the first
    // failure.
    std::string first = error.empty() ? SDL_GetError() : error;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // No sound card: keep running on a driver that plays into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    error.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && audio->OpenDevice(error)) {
        Log::Warning("No audio device (" + first + "); sound goes to SDL's dummy driver");
        return audio;
    }
    error = "no audio at all: " + first + "; dummy driver: " + (error.empty() ? SDL_GetError() : error);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

bool SdlAudio::OpenDevice(std::string& error) {
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // ~21 ms: short enough for taps to feel immediate
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The mixer makes float stereo at the device's rate; SDL converts anything else it insists on.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        error = SDL_GetError();
        return false;
    }
    // Built from the rate the device granted, which may differ from the 48000 asked for.
    mixer_ = std::make_shared<AudioMixer>(have.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver ? driver : "?";
    // Devices open paused, so the mixer exists before the first callback.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

SdlAudio::~SdlAudio() {
    // Closing stops the callback before the mixer it uses is released.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Callback(void* self, unsigned char* stream, int bytes) {
    auto* audio = static_cast<SdlAudio*>(self);
    // One stereo frame is 8 bytes: 8192 bytes make 1024 frames.
    int frames = bytes / int(sizeof(float) * 2);
    if (!audio->mixer_) {
        SDL_memset(stream, 0, size_t(bytes));
        return;
    }
    audio->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
