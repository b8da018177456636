/*
 * Reads the first candidate that exists and parses it with that candidate's loader, reporting
 * either an entry or a problem text.
 */
#include "engine/assets/FileJob.h"

#include <exception>

namespace engine {

FileJob::Result FileJob::Run(const std::stop_token& stop) const {
    Result result;
    result.id = id;
    for (const Candidate& candidate : candidates) {
        // A job stopped here returns just its id, the same result as when no candidate exists.
        if (stop.stop_requested()) return result;
        std::optional<std::vector<std::byte>> bytes;
        try {
            bytes = (*reader)(candidate.absolute, stop);
        } catch (const std::exception& e) {
            // A read that throws ends the search with the key not filled in, and later candidates
            // are not tried.
            result.problem = "reading \"" + candidate.key + "\" failed: " + e.what();
            return result;
        }
        if (!bytes) continue;

        // The first file that exists is the answer even when it turns out broken: falling through to
        // another extension would hide the broken one.
        result.key = candidate.key;
        try {
            // A loader can refuse a file by returning null or by throwing; both give a problem
            // text alongside the key.
            std::shared_ptr<const void> asset = candidate.loader->parse(candidate.key, *bytes);
            if (asset)
                result.entry = ResourceEntry{candidate.loader->type, std::move(asset), {}};
            else
                result.problem = "\"" + candidate.key + "\" could not be read as " +
                                 ResourceEntry::NameOf(candidate.loader->type);
        } catch (const std::exception& e) {
            result.problem = "\"" + candidate.key + "\" could not be read as " +
                             ResourceEntry::NameOf(candidate.loader->type) + ": " + e.what();
        }
        return result;
    }
    return result;
}

}  // namespace engine
