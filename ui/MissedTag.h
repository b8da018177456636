#pragma once

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Mistake;
class ShortNote;

// After a wrong verdict: the rule the leaving patient broke, in the rule list's words and icon, with
// a soft sound and a short pulse of its own, so a mistake no longer feels like a right call. The
// verdict's own flash and bubble still follow the swipe.
class MissedTag : public engine::Component {
  public:
    static constexpr const char* kClipName = "Missed";
    // Shorter than the lightest button pulse: a hint, not a scolding.
    static constexpr int kPulseMilliseconds = 30;
    static constexpr const char* kMissedPrefix = "Missed: ";

    engine::Ref<ShortNote> note;

    void Show(const Mistake& mistake);
    // What the tag says: the rule missed, or that the patient met every rule.
    static std::string Caption(const Mistake& mistake);

  protected:
    void Awake() override;

  private:
    void PlaySound() const;

    engine::ClipPtr clip_;
};
