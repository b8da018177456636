/*
 * Ties a hold on the store to a scope, pairing Hold with Release.
 */
#include "engine/platform/PrefCommit.h"

#include "engine/platform/PrefStore.h"

namespace engine {

PrefCommit::PrefCommit(PrefStore& store) : store_(store) {
    store_.Hold();
}

PrefCommit::~PrefCommit() {
    store_.Release();
}

}  // namespace engine
