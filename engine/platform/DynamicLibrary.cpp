/*
 * Opens a shared library with dlopen and ties the handle to one owner: a move leaves null behind,
 * so only the last holder calls dlclose.
 */
#include "engine/platform/DynamicLibrary.h"

#include <dlfcn.h>

#include <utility>

namespace engine {

std::optional<DynamicLibrary> DynamicLibrary::Open(const std::string& file, Lifetime lifetime,
                                                   std::string& error) {
    // RTLD_NOW resolves undefined functions during the open, so a missing one makes Open fail here
    // instead of surfacing at a first call.
    const int flags = RTLD_NOW | RTLD_LOCAL | (lifetime == Lifetime::Process ? RTLD_NODELETE : 0);
    void* handle = dlopen(file.c_str(), flags);
    if (!handle) {
        const char* why = dlerror();
        error = why ? why : file + " does not load";
        return std::nullopt;
    }
    return DynamicLibrary(handle, file);
}

DynamicLibrary::DynamicLibrary(void* handle, std::string file) : handle_(handle), file_(std::move(file)) {}

DynamicLibrary::DynamicLibrary(DynamicLibrary&& other) noexcept
    : handle_(std::exchange(other.handle_, nullptr)), file_(std::move(other.file_)) {}

DynamicLibrary& DynamicLibrary::operator=(DynamicLibrary&& other) noexcept {
    if (this != &other) {
        // The library held so far is closed first, so function pointers bound from it must no
        // longer be used.
        if (handle_) dlclose(handle_);
        handle_ = std::exchange(other.handle_, nullptr);
        file_ = std::move(other.file_);
    }
    return *this;
}

DynamicLibrary::~DynamicLibrary() {
    if (handle_) dlclose(handle_);
}

void* DynamicLibrary::Find(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace engine
