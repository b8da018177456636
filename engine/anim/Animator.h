#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

class Object;

// Plays a controller on its object. Every frame, in the Animate phase, it takes the first transition
// whose conditions hold, moves the current state on by the frame's time (game time, or real time in
// real-time mode) times its speed, fires the events the time passed over, follows non-looping states
// into their next state and poses the tracks.
//
// Time: normalizedTime() is the time into the state over its duration. A looping state keeps counting
// past 1 (1.25 is a quarter into the second pass); a non-looping state stops at 1 and holds its last pose.
// Events fire once per pass when the time reaches them, the start included, so an event at 0 fires on
// the first advance after Play. Event handlers may destroy or deactivate the object, play another state
// or swap the controller: the advance stops where the handler left things, and a state played from a
// handler fires its events at 0 in the same frame but only advances from the next one.
//
// Disabling the animator or its object stops it where it is; enabling it again restarts the default
// state, unless SetKeepStateWhenDisabled(true) or a Play/SetController while it was off says otherwise.
// Parameters keep their values across that.
class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    // Starts `state` at `normalizedTime` (for a looping state 1.5 means halfway into its second pass),
    // even when it is already playing. An undeclared state is reported and changes nothing.
    bool Play(std::string_view state, double normalizedTime = 0);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    const std::string& currentState() const;  // empty before a controller with states is set
    bool IsPlaying(std::string_view state) const;
    double normalizedTime() const;
    double stateTime() const { return time_; }  // seconds into the current pass
    bool stateFinished() const;                 // a non-looping state reached its end and stays there

    void SetSpeed(double speed);
    double speed() const { return speed_; }
    // Real time keeps running while the game is paused with a time scale of 0 (menus, pause screens).
    void SetUpdateMode(bool realTime) { realTime_ = realTime; }
    bool realTime() const { return realTime_; }
    void SetKeepStateWhenDisabled(bool keep) { keepStateWhenDisabled_ = keep; }

    // Moves the animation on by `seconds` of its own clock, as one frame would; the animator system
    // calls it with the frame's time. Does nothing while off or when called from one of its handlers.
    void Advance(double seconds);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AnimatorSystem;

    void AdvanceByFrame();
    void Enter(int state, double normalizedTime);
    void EnterDefault();
    void EvaluateTransitions();
    bool Holds(const AnimatorTransition& transition) const;
    void Run(double seconds);
    bool FireUpTo(double time, uint64_t generation);
    void SkipAhead(double stateSeconds);
    void Dispatch(const AnimationEvent& event);
    void ApplyPose();
    void ApplyTrack(const AnimationTrack& track);
    void PoseNowIfIdle();
    Object* Resolve(const std::string& path) const;
    bool Halted() const;
    void ReportProblems();
    void WarnOnce(const std::string& key, const std::string& text);
    std::string Describe() const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> bools_;
    int state_ = -1;
    double time_ = 0;
    int64_t loops_ = 0;
    size_t nextEvent_ = 0;     // the first event of the current pass not yet fired
    uint64_t generation_ = 0;  // changes whenever the state is entered anew
    double speed_ = 1;
    bool realTime_ = false;
    bool keepStateWhenDisabled_ = false;
    bool live_ = false;         // between OnEnable and OnDisable
    bool setWhileOff_ = false;  // a Play or SetController while off decides the state on enable
    bool running_ = false;      // inside Advance
    bool posing_ = false;       // inside ApplyPose
    bool checked_ = false;      // the controller's problems have been reported
    std::set<std::string> warned_;
};

}  // namespace engine
