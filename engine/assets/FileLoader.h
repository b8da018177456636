#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <typeindex>

namespace engine {

// Turns the bytes of a file into an asset of one type. `path` is the file's resource path with its
// extension ("Stages/1-1.json"). Runs on the loading worker for asynchronous loads, so it must not touch
// the world; it reports a file it cannot make sense of by returning null or throwing.
struct FileLoader {
    std::type_index type;
    std::function<std::shared_ptr<const void>(const std::filesystem::path& path,
                                              std::span<const std::byte> bytes)>
        parse;
};

}  // namespace engine
