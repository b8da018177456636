#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// The headless driver's ear: the names of the clips started since it was last emptied, in order, which
// is all a dump shows of the sound. It holds no clip, so nothing heard stays in memory for it. Game
// thread only.
class StartedClips : public AudioBackend {
  public:
    void Submit(const AudioEvent& event) override;
    const std::vector<std::string>& names() const { return names_; }
    void Clear() { names_.clear(); }

  private:
    std::vector<std::string> names_;
};

}  // namespace engine
