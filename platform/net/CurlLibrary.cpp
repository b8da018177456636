#include "platform/net/CurlLibrary.h"

namespace engine {

namespace {

// The ABI this header describes has kept its soname since libcurl 7.16.
constexpr const char* kLibrary = "libcurl.so.4";

}  // namespace

std::shared_ptr<const CurlLibrary> CurlLibrary::Open(std::string& error) {
    // One library for the process, initialised once: curl_global_init is not safe to call twice at a time.
    static std::mutex mutex;
    static std::weak_ptr<const CurlLibrary> opened;
    const std::lock_guard lock(mutex);
    if (std::shared_ptr<const CurlLibrary> library = opened.lock()) return library;
    std::shared_ptr<CurlLibrary> library(new CurlLibrary());
    if (!library->Load(error)) return nullptr;
    if (library->curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        error = "libcurl did not initialise";
        return nullptr;
    }
    opened = library;
    return library;
}

bool CurlLibrary::Load(std::string& error) {
    // Never unmapped: the TLS libraries under it keep process-wide state and exit handlers.
    library_ = DynamicLibrary::Open(kLibrary, DynamicLibrary::Lifetime::Process, error);
    if (!library_) return false;
    return library_->Bind("curl_global_init", curl_global_init, error) &&
           library_->Bind("curl_easy_init", curl_easy_init, error) &&
           library_->Bind("curl_easy_cleanup", curl_easy_cleanup, error) &&
           library_->Bind("curl_easy_setopt", curl_easy_setopt, error) &&
           library_->Bind("curl_easy_perform", curl_easy_perform, error) &&
           library_->Bind("curl_easy_getinfo", curl_easy_getinfo, error) &&
           library_->Bind("curl_easy_strerror", curl_easy_strerror, error) &&
           library_->Bind("curl_slist_append", curl_slist_append, error) &&
           library_->Bind("curl_slist_free_all", curl_slist_free_all, error);
}

}  // namespace engine
