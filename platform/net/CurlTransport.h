#pragma once

#include <filesystem>

#include "engine/net/HttpTransport.h"

namespace engine {

// The desktop's network: libcurl over its OpenSSL build. https is the only protocol it speaks, redirects
// included; the certificate chain and the host name are always verified. One easy handle per request,
// so it is safe from any single worker thread.
class CurlTransport : public HttpTransport {
  public:
    struct Options {
        // Development only (a local server with a certificate it made): the one authority trusted
        // instead of the system's list. Verification stays on either way.
        std::filesystem::path trustedCaFile;
    };

    CurlTransport() : CurlTransport(Options{}) {}
    explicit CurlTransport(Options options);

    HttpResponse Perform(const HttpRequest& request, std::stop_token stop) override;

  private:
    Options options_;
};

}  // namespace engine
