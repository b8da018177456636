#pragma once

#include "engine/runtime/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch flipped by a tap. onValueChanged is raised only when the value really changes.
// Its check mark graphic (optional) is enabled exactly while it is on.
class Toggle : public Selectable, public IPointerClickHandler {
  public:
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    // For code restoring saved state: the check mark follows, listeners hear nothing.
    void SetIsOnWithoutNotify(bool on);

    Graphic* checkMark() const { return checkMark_.get(); }
    void SetCheckMark(Graphic* graphic);

    void OnPointerClick(const PointerEvent& event) override;

  private:
    void ShowState();

    Ref<Graphic> checkMark_;
    bool isOn_ = false;
};

}  // namespace engine
