#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/runtime/FrameHook.h"

namespace engine {

class AudioSource;
class World;

// Every sound the game is playing, reached with world.Get<AudioSystem>(). It keeps the voices (each
// playing clip with its position), advances them at the start of every frame, ends the ones that ran
// out, and tells the backend about each change as an AudioEvent. Without a backend it still keeps
// time, so game code that asks whether a sound is playing gets the same answers with or without sound.
//
// Voices advance on the real clock by default: slowing the game down does not stretch its sounds. A
// source can opt into game time (AudioSource::SetUseGameTime). A voice started during a frame first
// advances on the next one, so its position is how long it has been heard.
class AudioSystem : public FrameHook {
  public:
    static constexpr std::size_t kDefaultMaxVoices = 64;

    struct Voice {
        VoiceId id = 0;
        AudioSourceId source = 0;
        ClipPtr clip;
        float volumeScale = 1;
        double position = 0;  // seconds into the clip
        std::int64_t startFrame = 0;
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        bool gameClock = false;
    };

    explicit AudioSystem(World& world);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The new backend is told the current state at once (master volume, pause, every voice at its
    // position); the old one hears every voice stop, so a detached mixer goes quiet.
    void SetBackend(std::shared_ptr<AudioBackend> backend);
    const std::shared_ptr<AudioBackend>& backend() const { return backend_; }

    // While paused no voice advances or sounds; sources keep their state and carry on when resumed.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    // The application's pause holds every sound too, on its own: coming back from the background
    // does not end a pause the game asked for, nor the other way round.
    void OnApplicationPause(bool paused) override;
    bool silenced() const { return paused_ || applicationPaused_; }
    void SetMasterVolume(float volume);  // clamped to [0, 1]
    float masterVolume() const { return masterVolume_; }
    // Starts beyond this many voices are refused with a warning, so a runaway loop of one-shots cannot
    // swamp the mixer.
    void SetMaxVoices(std::size_t count) { maxVoices_ = count; }
    std::size_t maxVoices() const { return maxVoices_; }

    const std::vector<AudioSource*>& sources() const { return sources_; }
    const std::vector<Voice>& voices() const { return voices_; }
    const Voice* FindVoice(VoiceId id) const;

    void OnPhase(FramePhase phase) override;

  private:
    friend class AudioSource;

    AudioSourceId Register(AudioSource& source);
    void Unregister(AudioSource& source);
    VoiceId StartVoice(const AudioSource& source, ClipPtr clip, float volumeScale, bool oneShot);
    void StopVoice(VoiceId id, AudioEvent::StopReason reason);
    void StopSource(AudioSourceId source, AudioEvent::StopReason reason);
    void SetVoicePaused(VoiceId id, bool paused);
    void SetVoiceLoop(VoiceId id, bool loop);
    void SourceVolumeChanged(const AudioSource& source);
    void SourceMuteChanged(const AudioSource& source);

    void Advance();
    // Tells the backend when the two pauses together change what can be heard.
    void SetPause(bool& flag, bool paused);
    AudioEvent Stamp(AudioEvent::Kind kind) const;
    AudioEvent StartEvent(const Voice& voice) const;
    AudioEvent StopEvent(const Voice& voice, AudioEvent::StopReason reason) const;
    void Send(const AudioEvent& event) const;
    const AudioSource* FindSource(AudioSourceId id) const;

    World& world_;
    std::shared_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> sources_;
    std::vector<Voice> voices_;
    std::size_t maxVoices_ = kDefaultMaxVoices;
    AudioSourceId nextSource_ = 1;
    VoiceId nextVoice_ = 1;
    float masterVolume_ = 1;
    bool paused_ = false;
    bool applicationPaused_ = false;
};

}  // namespace engine
