#pragma once

#include <optional>
#include <string>

namespace engine {

// A shared library opened while the game runs instead of linked in, for backends whose libraries
// (and the dozens under them) would otherwise be mapped before the first frame whether or not they
// are ever used. Closed with the last owner unless opened for the life of the process.
class DynamicLibrary {
  public:
    enum class Lifetime {
        UntilClosed,
        // For libraries that register exit handlers or start threads of their own: unmapping those
        // under their feet crashes at exit.
        Process,
    };

    // None when the file does not load; `error` says why (the loader's own words).
    static std::optional<DynamicLibrary> Open(const std::string& file, Lifetime lifetime, std::string& error);

    DynamicLibrary(DynamicLibrary&& other) noexcept;
    DynamicLibrary& operator=(DynamicLibrary&& other) noexcept;
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;
    ~DynamicLibrary();

    // Points `function` at the library's `name`; false when there is none, and then `error` (if still
    // empty, so the first miss is the one reported) names both the function and the file.
    template <class Function>
    bool Bind(const char* name, Function& function, std::string& error) const {
        function = reinterpret_cast<Function>(Find(name));
        if (!function && error.empty()) error = file_ + " has no " + name;
        return function != nullptr;
    }

    const std::string& file() const { return file_; }

  private:
    DynamicLibrary(void* handle, std::string file);
    void* Find(const char* name) const;

    void* handle_ = nullptr;
    std::string file_;
};

}  // namespace engine
