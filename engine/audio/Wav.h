#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

// Decodes a RIFF/WAVE file held in memory: 16-bit integer PCM or 32-bit float, one to
// AudioClip::kMaxChannels channels, plain or in the extensible header. The bytes usually come from disk
// and are not trusted: every size and offset is checked against the buffer, and anything malformed or
// unsupported gives none (with the reason in `error` when asked) instead of a partial clip.
// Non-finite float samples are read as silence so one bad value cannot poison the mix.
std::optional<AudioClip> LoadWav(std::string_view bytes, std::string name = {}, std::string* error = nullptr);

}  // namespace engine
