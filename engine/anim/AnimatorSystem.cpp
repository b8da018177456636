/*
 * Keeps one reference per registered animator and, in the Animate phase, advances those still
 * alive in the order they were registered.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <memory>

#include "engine/anim/Animator.h"

namespace engine {

void AnimatorSystem::Register(Animator& animator) {
    // A second entry would advance the same animator twice in one frame.
    for (const Ref<Animator>& ref : animators_)
        if (ref.get() == &animator) return;
    animators_.emplace_back(&animator);
}

void AnimatorSystem::Unregister(const Animator& animator) {
    std::erase_if(animators_, [&](const Ref<Animator>& ref) { return !ref || ref.get() == &animator; });
}

size_t AnimatorSystem::count() const {
    // References to destroyed animators stay listed until the next clean-up, so the list's size
    // could be too high.
    return static_cast<size_t>(std::count_if(animators_.begin(), animators_.end(),
                                             [](const Ref<Animator>& ref) { return bool(ref); }));
}

void AnimatorSystem::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Animate) return;
    std::erase_if(animators_, [](const Ref<Animator>& ref) { return !ref; });
    // Held for the whole pass: a handler may unregister, destroy or add animators as it goes.
    std::vector<std::shared_ptr<Animator>> batch;
    batch.reserve(animators_.size());
    for (const Ref<Animator>& ref : animators_)
        if (auto animator = ref.weak().lock()) batch.push_back(std::move(animator));
    // Walks the batch because a Register from a handler can reallocate animators_ and invalidate
    // its iterators.
    for (const auto& animator : batch)
        animator->AdvanceByFrame();
}

}  // namespace engine
