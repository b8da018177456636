/*
 * Samples the world after fixed steps, counting those with a pending resource request, until the
 * input blocker is first seen up; that step's number is then stored and both figures stay fixed.
 */
#include "bench/support/PreloadWatch.h"

#include "engine/assets/Resources.h"
#include "engine/runtime/World.h"
#include "ui/UIManager.h"

std::optional<uint64_t> PreloadWatch::sequentialWaits() const {
    if (!menuRequestStep_) return std::nullopt;
    // A request at step 40 after 25 loading steps gives 15.
    return *menuRequestStep_ - stepsWithLoadInFlight_;
}

void PreloadWatch::OnPhase(engine::FramePhase phase) {
    if (menuRequestStep_ || phase != engine::FramePhase::FixedStep) return;
    const UIManager* ui = UIManager::Instance();
    if (ui && ui->raycastActive()) {
        menuRequestStep_ = world_.time().fixedStepCount;
        return;
    }
    const engine::Resources* resources = world_.Find<engine::Resources>();
    if (resources && resources->pendingCount() > 0) ++stepsWithLoadInFlight_;
}
