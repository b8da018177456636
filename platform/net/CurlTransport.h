#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "engine/net/HttpTransport.h"

namespace engine {

class CurlLibrary;

// The desktop's network: libcurl over its OpenSSL build. https is the only protocol it speaks, redirects
// included; the certificate chain and the host name are always verified. One easy handle per request,
// so it is safe from any single worker thread. libcurl itself is opened with the first request.
class CurlTransport : public HttpTransport {
  public:
    struct Options {
        // Development only (a local server with a certificate it made): the one authority trusted
        // instead of the system's list. Verification stays on either way.
        std::filesystem::path trustedCaFile;
    };

    CurlTransport() : CurlTransport(Options{}) {}
    explicit CurlTransport(Options options);
    ~CurlTransport() override;

    HttpResponse Perform(const HttpRequest& request, std::stop_token stop) override;

  private:
    std::shared_ptr<const CurlLibrary> Library(std::string& error);

    Options options_;
    std::mutex mutex_;
    std::shared_ptr<const CurlLibrary> library_;
};

}  // namespace engine
