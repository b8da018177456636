#include "content/AudioManager.h"

const std::vector<std::string>& AudioManager::SFXNames() {
    static const std::vector<std::string> names{};
    return names;
}
engine::Routine AudioManager::Preload() {
    co_return;
}
engine::Routine AudioManager::LoadAudio(std::string, ClipCallback) {
    co_return;
}
void AudioManager::PlaySFX(Enums::SFX) {}
void AudioManager::PlayBGM(int) {}
void AudioManager::MuteSound(bool) {}
void AudioManager::MuteBGM(bool) {}
void AudioManager::BeatVolumeMute(bool) {}
void AudioManager::BeatVolume(int, float) {}
void AudioManager::BeatVolumeSilence() {}
void AudioManager::BeatVolumeOn() {}
engine::Routine AudioManager::_BeatVolume(engine::Ref<engine::AudioSource>, float) {
    co_return;
}
