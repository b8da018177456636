#pragma once

#include <memory>

#include "engine/assets/ResourceRequest.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Waits.h"

// The loaders' shared wait: one completion check per fixed step, with no time limit. The step in which
// completion is first seen still waits for the next fixed step before it ends, so whatever follows
// runs a fixed step later, even for an asset that was already in memory.
template <class T>
engine::Routine PollUntilDone(std::shared_ptr<engine::ResourceRequest<T>> request,
                              std::shared_ptr<const T>& out) {
    for (;;) {
        const bool ready = request->isDone();
        if (ready) out = request->asset();
        co_await engine::WaitForFixedUpdate();
        if (ready) co_return;
    }
}
