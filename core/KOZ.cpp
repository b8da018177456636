/*
 * Passes KOZ's finished texts to engine::Log, which keeps the engine header out of KOZ.h.
 */
#include "core/KOZ.h"

#include "engine/platform/Log.h"

void KOZ::WriteInfo(const std::string& text) {
    engine::Log::Info(text);
}

void KOZ::WriteWarning(const std::string& text) {
    engine::Log::Warning(text);
}

void KOZ::WriteError(const std::string& text) {
    engine::Log::Error(text);
}
