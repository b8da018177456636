#pragma once

// The calls go through the pointers below, which curl's checking macros would shadow.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/platform/DynamicLibrary.h"

namespace engine {

// The libcurl functions the transport calls, opened from the system's library when the first request
// goes out rather than at start-up: linked in, libcurl and the thirty libraries under it (TLS, Kerberos,
// LDAP...) are mapped before the first frame and keep 5 MiB resident, while the game as shipped never
// sends a request. Named as libcurl names them.
class CurlLibrary {
  public:
    // The library, opened and initialised on the first call; none (with `error` saying why) when it is
    // missing. Safe from any thread.
    static std::shared_ptr<const CurlLibrary> Open(std::string& error);

    CurlLibrary(const CurlLibrary&) = delete;
    CurlLibrary& operator=(const CurlLibrary&) = delete;

    decltype(&::curl_global_init) curl_global_init = nullptr;
    decltype(&::curl_easy_init) curl_easy_init = nullptr;
    decltype(&::curl_easy_cleanup) curl_easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) curl_easy_setopt = nullptr;
    decltype(&::curl_easy_perform) curl_easy_perform = nullptr;
    decltype(&::curl_easy_getinfo) curl_easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) curl_easy_strerror = nullptr;
    decltype(&::curl_slist_append) curl_slist_append = nullptr;
    decltype(&::curl_slist_free_all) curl_slist_free_all = nullptr;

  private:
    CurlLibrary() = default;
    bool Load(std::string& error);

    std::optional<DynamicLibrary> library_;
};

}  // namespace engine
