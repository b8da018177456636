#pragma once

#include <cstddef>
#include <string_view>

#include "engine/audio/AudioEvent.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioSystem;

// Plays sounds from a scene object: one main clip, which Play restarts, and any number of one-shots
// laid over it that never cut each other or the main clip. Disabling or destroying the source silences
// all of it. A source plays only while it is active and enabled; asking otherwise is refused with a
// warning.
//
// playOnAwake plays the main clip each time the source becomes active and enabled. AddComponent on an
// active object wakes the source at once, so pass it to the constructor there; in a template the
// setter is early enough.
class AudioSource : public Component {
  public:
    AudioSource() = default;
    explicit AudioSource(ClipPtr clip, bool playOnAwake = false);

    const ClipPtr& clip() const { return clip_; }
    // A different clip stops the main clip; the next Play uses the new one.
    void SetClip(ClipPtr clip);
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to [0, 1]; applies to the one-shots too
    bool loop() const { return loop_; }
    void SetLoop(bool loop);  // takes effect on the main clip while it plays
    bool mute() const { return mute_; }
    void SetMute(bool mute);  // silences the main clip and the one-shots; they keep advancing
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
    // Follow the game clock (time scale, frame cap) instead of the real one; read when a clip starts.
    bool useGameTime() const { return useGameTime_; }
    void SetUseGameTime(bool useGameTime) { useGameTime_ = useGameTime; }

    // Starts the main clip from the beginning, restarting it when it already plays.
    void Play();
    // Ends the main clip; one-shots play out.
    void Stop();
    void Pause();
    void UnPause();
    // The main clip is playing: started, not paused, not yet at its end (a looping one never is). The
    // global pause does not change it: the clip is held, not ended.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the main clip; 0 when it is not playing or paused.
    double time() const;

    // Plays `clip` once at volume × volumeScale (clamped to [0, 1]); returns its voice, or 0 when refused.
    VoiceId PlayOneShot(ClipPtr clip, float volumeScale = 1);
    std::size_t playingOneShots() const;

    // Assigned when the source wakes; 0 before.
    AudioSourceId id() const { return id_; }
    VoiceId mainVoice() const { return mainVoice_; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class AudioSystem;

    bool CanPlay(std::string_view what, const ClipPtr& clip) const;
    void Detach();

    ClipPtr clip_;
    AudioSystem* system_ = nullptr;
    AudioSourceId id_ = 0;
    VoiceId mainVoice_ = 0;
    float volume_ = 1;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = false;
    bool useGameTime_ = false;
};

}  // namespace engine
