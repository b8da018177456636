#pragma once

#include <string>
#include <string_view>

namespace engine {

// Resource paths are relative to the asset folder and use '/' between folders, e.g. "Stages/1-1" or
// "Prefabs/UI/Menu". Empty and "." parts are dropped ("./Stages//1-1" is "Stages/1-1"). A path that is
// absolute, uses '\', or has a ".." part is refused outright rather than resolved: nothing the game asks
// for by name should ever reach outside the folder it ships with.
class ResourcePath {
  public:
    struct Result {
        std::string key;      // the normalized path, when accepted
        std::string problem;  // why it was refused, otherwise empty
        explicit operator bool() const { return problem.empty(); }
    };

    static Result Normalize(std::string_view path);
    // The lower-cased extension of the last part, with its dot (".json"); empty when there is none.
    // A leading dot does not start an extension, so ".hidden" has none.
    static std::string Extension(std::string_view key);
};

}  // namespace engine
