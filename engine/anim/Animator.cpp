/*
 * Plays one state of a shared controller at a time: Advance takes at most one transition, moves
 * time forward while firing the events it passes, and then poses the targets. Event handlers and
 * animated setters may play another state, swap the controller or destroy the object in the middle
 * of this. generation_ therefore rises with each state entered, and the loops stop when it no
 * longer matches the value they began with; Halted covers disabling and destruction. Play and
 * SetController also work while disabled, and OnEnable then keeps the state they chose.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/platform/Log.h"
#include "engine/runtime/World.h"

namespace engine {

namespace {

// Bounds the passes of one advance (loops, next states, states played from handlers), so a tiny
// looping state after a stall or two states that play each other cannot hang the frame.
constexpr int kMaxPassesPerAdvance = 1000;

// Clears the flag on every way out of the scope, exceptions included. It does not restore an
// earlier value, so the flag must be tested before a scope is opened, as Advance and ApplyPose do.
struct FlagScope {
    explicit FlagScope(bool& flag) : flag(flag) { flag = true; }
    ~FlagScope() { flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;
    bool& flag;
};

}  // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    state_ = -1;
    // Raised here as well as in Enter, because a controller that is null or has no default state
    // enters nothing, yet a running loop must still notice the change.
    ++generation_;
    bools_.clear();
    if (!controller_) return;
    for (const BoolParameter& p : controller_->bools())
        bools_.push_back(p.defaultValue);
    // A new controller has not been checked yet; when the animator is off, OnEnable does it later.
    checked_ = false;
    // A component still being constructed has no object to name yet; it reports once enabled.
    if (live_) ReportProblems();
    EnterDefault();
    // Tells OnEnable that this state was chosen on purpose and must not be replaced by the
    // default.
    if (!live_) setWhileOff_ = true;
    PoseNowIfIdle();
}

bool Animator::Play(std::string_view state, double normalizedTime) {
    int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Warning(Describe() + ": cannot play undeclared state \"" + std::string(state) + "\"" +
                     (controller_ ? "" : " (no controller)"));
        return false;
    }
    // Playing the current state again restarts it, since Enter resets the time and the event
    // position regardless.
    Enter(index, normalizedTime);
    if (!live_) setWhileOff_ = true;
    PoseNowIfIdle();
    return true;
}

void Animator::SetBool(std::string_view name, bool value) {
    int index = controller_ ? controller_->FindBool(name) : -1;
    if (index < 0) {
        WarnOnce("bool:" + std::string(name),
                 Describe() + ": no bool parameter \"" + std::string(name) + "\"");
        return;
    }
    bools_[static_cast<size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int index = controller_ ? controller_->FindBool(name) : -1;
    return index >= 0 && bools_[static_cast<size_t>(index)];
}

const std::string& Animator::currentState() const {
    // The function returns a reference, so the empty name needs storage that outlives the call.
    static const std::string none;
    return state_ >= 0 ? controller_->state(state_).name() : none;
}

bool Animator::IsPlaying(std::string_view state) const {
    return state_ >= 0 && controller_->state(state_).name() == state;
}

double Animator::normalizedTime() const {
    if (state_ < 0) return 0;
    double duration = controller_->state(state_).duration();
    if (duration <= 0) return 1;
    // Whole loops plus the fraction of the current one: 3 loops and 0.5 s into a 2 s state give
    // 3.25.
    return static_cast<double>(loops_) + time_ / duration;
}

bool Animator::stateFinished() const {
    if (state_ < 0) return false;
    const AnimatorState& state = controller_->state(state_);
    return !state.looping() && time_ >= state.duration();
}

void Animator::SetSpeed(double speed) {
    // Time must not run backwards, because nextEvent_ only moves forward within a pass.
    speed_ = std::max(0.0, speed);
}

void Animator::OnEnable() {
    live_ = true;
    world().Get<AnimatorSystem>().Register(*this);
    if (!checked_) ReportProblems();
    // Enabling restarts at the default state unless a state was set while off or the animator is
    // told to keep its state.
    if (!setWhileOff_ && !keepStateWhenDisabled_) EnterDefault();
    setWhileOff_ = false;
    PoseNowIfIdle();
}

void Animator::OnDisable() {
    live_ = false;
    setWhileOff_ = false;
    if (auto* system = world().Find<AnimatorSystem>()) system->Unregister(*this);
}

void Animator::AdvanceByFrame() {
    const Time& time = world().time();
    Advance(realTime_ ? time.unscaledDeltaTime : time.deltaTime);
}

void Animator::Advance(double seconds) {
    // The running_ test turns an Advance called from an event handler into a no-op instead of a
    // nested run.
    if (Halted() || running_) return;
    // Handlers run inside; these keep this component, its object and the controller alive until the
    // advance has unwound, whatever the handlers destroy or swap.
    auto self = shared_from_this();
    auto owner = object().shared_from_this();
    auto controller = controller_;
    {
        FlagScope running(running_);
        // Conditions are read once, before time moves, so a bool set by an event handler takes
        // effect at the next advance.
        EvaluateTransitions();
        if (!Halted()) Run(std::max(0.0, seconds) * speed_);
    }
    if (!Halted()) ApplyPose();
}

void Animator::Enter(int state, double normalizedTime) {
    const AnimatorState& s = controller_->state(state);
    state_ = state;
    ++generation_;
    double n = std::max(0.0, normalizedTime);
    // A looping state splits the time into loops and remainder: 2.25 in a 4 s state gives 2 loops
    // and 1 s. Any other state is capped at its end, so 2.25 there means 4 s.
    if (s.looping()) {
        loops_ = static_cast<int64_t>(std::floor(n));
        time_ = (n - static_cast<double>(loops_)) * s.duration();
    } else {
        loops_ = 0;
        time_ = std::min(n, 1.0) * s.duration();
    }
    const auto& events = s.events();
    // Finds the first event not earlier than the start time. Events before it are skipped without
    // firing, while one exactly at the start still fires.
    nextEvent_ =
        static_cast<size_t>(std::lower_bound(events.begin(), events.end(), time_,
                                             [](const AnimationEvent& e, double t) { return e.time < t; }) -
                            events.begin());
}

void Animator::EnterDefault() {
    int state = controller_ ? controller_->defaultState() : -1;
    if (state >= 0) Enter(state, 0);
}

void Animator::EvaluateTransitions() {
    const std::string& current = currentState();
    // Any-state transitions go first, then those leaving the current state, each group in the
    // controller's order. The first that holds wins and ends the search. A target equal to the
    // current state is passed over, otherwise an any-state transition whose condition stays true
    // would restart its state every frame.
    for (int pass = 0; pass < 2; ++pass) {
        const bool anyState = pass == 0;
        for (const AnimatorTransition& t : controller_->transitions()) {
            if (t.anyState() != anyState || (!anyState && t.from() != current)) continue;
            int target = controller_->FindState(t.to());
            if (target < 0 || target == state_ || !Holds(t)) continue;
            Enter(target, 0);
            return;
        }
    }
}

// A transition without conditions holds at once; one that names an undeclared parameter does not.
bool Animator::Holds(const AnimatorTransition& transition) const {
    for (const BoolCondition& c : transition.conditions()) {
        int index = controller_->FindBool(c.parameter);
        if (index < 0 || bools_[static_cast<size_t>(index)] != c.value) return false;
    }
    return true;
}

// `seconds` is animator time; each state turns it into its own time with its speed. A pass that ends
// hands what is left of the frame to the next pass or the next state.
void Animator::Run(double seconds) {
    for (int pass = 0; pass < kMaxPassesPerAdvance; ++pass) {
        const AnimatorState& state = controller_->state(state_);
        const uint64_t generation = generation_;
        const double rate = state.speed();
        const double duration = state.duration();
        // With time_ 0.9, duration 1, rate 2 and 0.3 s to spend, target is 1.5. Events fire up to
        // 1, and (1.5 - 1) / 2 = 0.25 s of animator time goes on to the next pass.
        const double target = time_ + seconds * rate;
        const double end = target < duration ? target : duration;
        if (!FireUpTo(end, generation)) {
            if (Halted()) return;
            seconds = 0;  // a handler played another state: it starts now
            continue;
        }
        if (target < duration) {
            time_ = target;
            return;
        }
        // A rate of 0 can still get here when the state already stands at its end, so the division
        // needs the guard.
        seconds = rate > 0 ? (target - duration) / rate : 0;
        if (state.looping()) {
            ++loops_;
            time_ = 0;
            nextEvent_ = 0;
            continue;
        }
        time_ = duration;
        int next = state.next().empty() ? -1 : controller_->FindState(state.next());
        // The state rests at its end. Its events do not fire again on later advances, because
        // nextEvent_ is already past them.
        if (next < 0) return;
        // The next state may leave some values alone; they stay where this one ends, not where the
        // last frame happened to sample it.
        ApplyPose();
        // Posing calls component setters, which can play another state or stop the animator just
        // as event handlers can.
        if (generation_ != generation || Halted()) {
            if (Halted()) return;
            seconds = 0;
            continue;
        }
        Enter(next, 0);
    }
    WarnOnce("passes", Describe() + ": more than " + std::to_string(kMaxPassesPerAdvance) +
                           " passes in one advance in state \"" + currentState() + "\"; skipping ahead");
    // The leftover is animator time, so it is scaled to the state's own time first.
    SkipAhead(seconds * controller_->state(state_).speed());
}

// Fires the events of the current pass up to `time`, in order. False once a handler changed the state
// or stopped the animator; the rest of the advance then no longer applies.
bool Animator::FireUpTo(double time, uint64_t generation) {
    const auto& events = controller_->state(state_).events();
    while (nextEvent_ < events.size() && events[nextEvent_].time <= time) {
        // The position moves on before the handler runs; a handler that plays a state sets
        // nextEvent_ itself, and a later increment would skip an event of the new state.
        const AnimationEvent& event = events[nextEvent_++];
        time_ = event.time;  // handlers see the time of their event
        Dispatch(event);
        if (generation_ != generation || Halted()) return false;
    }
    return true;
}

void Animator::SkipAhead(double stateSeconds) {
    const AnimatorState& state = controller_->state(state_);
    if (!state.looping()) {
        time_ = std::min(time_ + stateSeconds, state.duration());
    } else {
        // At 0.5 s in a 2 s loop, skipping 7 s gives 7.5 in total: 3 more loops and 1.5 s.
        double total = time_ + stateSeconds;
        double passes = std::floor(total / state.duration());
        loops_ += static_cast<int64_t>(passes);
        time_ = total - passes * state.duration();
    }
    const auto& events = state.events();
    // Events passed over by the skip are dropped, not fired.
    while (nextEvent_ < events.size() && events[nextEvent_].time <= time_)
        ++nextEvent_;
}

void Animator::Dispatch(const AnimationEvent& event) {
    Object* target = Resolve(event.targetPath);
    if (!target) {
        WarnOnce("path:" + event.targetPath,
                 Describe() + ": event \"" + event.name + "\" targets missing \"" + event.targetPath + "\"");
        return;
    }
    auto pinned = target->shared_from_this();  // a handler may unload the scene outside a frame
    // Gathered up front because a handler may add or remove components, which would upset a walk
    // over the live list. The destroyed() test below then skips receivers that an earlier handler
    // removed.
    std::vector<std::shared_ptr<Component>> receivers;
    for (const auto& c : target->components())
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.push_back(c);
    bool handled = false;
    for (const auto& c : receivers)
        if (!c->destroyed())
            handled |= dynamic_cast<AnimationEventReceiver&>(*c).OnAnimationEvent(event.name);
    if (!handled)
        WarnOnce("event:" + event.name, Describe() + ": nothing handles event \"" + event.name +
                                            "\" of state \"" + currentState() + "\"");
}

void Animator::ApplyPose() {
    // A setter that plays a state would come back here through PoseNowIfIdle; posing_ stops that
    // nested call, and the generation test in the loop ends the outer one.
    if (state_ < 0 || posing_) return;
    FlagScope posing(posing_);
    // Keeps the tracks being walked alive if a setter swaps the controller.
    auto controller = controller_;
    const uint64_t generation = generation_;
    for (const AnimationTrack& track : controller->state(state_).tracks()) {
        ApplyTrack(track);
        if (generation_ != generation || Halted()) return;
    }
}

void Animator::ApplyTrack(const AnimationTrack& track) {
    Object* target = Resolve(track.path());
    if (!target) {
        WarnOnce("path:" + track.path(), Describe() + ": track targets missing \"" + track.path() + "\"");
        return;
    }
    const glm::vec3 value = track.Sample(time_);
    Transform& transform = target->transform();
    switch (track.property()) {
        case TrackProperty::LocalPosition:
            transform.SetLocalPosition(value);
            return;
        case TrackProperty::LocalScale:
            transform.SetLocalScale(value);
            return;
        case TrackProperty::LocalEulerAngles:
            transform.SetLocalEulerAngles(value);
            return;
        case TrackProperty::Float:
            break;
    }
    auto pinned = target->shared_from_this();
    std::vector<std::shared_ptr<Component>> owners;
    for (const auto& c : target->components())
        if (dynamic_cast<AnimatedProperties*>(c.get())) owners.push_back(c);
    bool taken = false;
    // Every component that knows the name receives the value, not just the first.
    for (const auto& c : owners)
        if (!c->destroyed())
            taken |= dynamic_cast<AnimatedProperties&>(*c).SetAnimatedFloat(track.floatName(), value.x);
    if (!taken)
        WarnOnce(
            "float:" + track.path() + ":" + track.floatName(),
            Describe() + ": nothing on \"" + target->name() + "\" takes float \"" + track.floatName() + "\"");
}

// Outside a frame's advance a new state shows its first pose at once rather than a frame late.
void Animator::PoseNowIfIdle() {
    // During an advance nothing is posed here, since Advance does it once the handlers are done.
    if (live_ && !running_ && !Halted()) ApplyPose();
}

Object* Animator::Resolve(const std::string& path) const {
    return path.empty() ? &object() : object().Find(path);
}

bool Animator::Halted() const {
    return !live_ || destroyed() || state_ < 0;
}

void Animator::ReportProblems() {
    checked_ = true;
    if (!controller_) return;
    for (const std::string& problem : controller_->Problems())
        WarnOnce("problem:" + problem, Describe() + ": controller " + problem);
}

void Animator::WarnOnce(const std::string& key, const std::string& text) {
    // insert reports whether the key is new, so a problem that recurs every frame is logged a
    // single time per animator. SetController does not empty the set, so a swap does not repeat
    // old warnings.
    if (warned_.insert(key).second) Log::Warning(text);
}

std::string Animator::Describe() const {
    return "Animator on \"" + object().name() + "\"";
}

}  // namespace engine
