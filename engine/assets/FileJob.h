#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/assets/FileLoader.h"
#include "engine/assets/ResourceEntry.h"
#include "engine/assets/ResourceReader.h"

namespace engine {

// Everything needed to find, read and parse one requested file, copied out of Resources so that the
// worker shares nothing with the main thread while it runs.
struct FileJob {
    struct Candidate {
        std::filesystem::path absolute;
        std::string key;  // the resource path of this file, with its extension
        std::shared_ptr<const FileLoader> loader;
    };
    struct Result {
        uint64_t id = 0;
        std::string key;  // of the file found; empty when none was
        std::optional<ResourceEntry> entry;
        std::string problem;  // a file was found but could not be read as an asset
    };

    uint64_t id = 0;
    std::vector<Candidate> candidates;  // tried in order; the first file that exists is the one
    std::shared_ptr<const ResourceReader> reader;

    Result Run(const std::stop_token& stop) const;
};

}  // namespace engine
