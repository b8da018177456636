#pragma once

#include "engine/net/HttpTransport.h"

namespace engine {

// The transport of a build or run without a network backend: every request fails at once, as it would
// on a phone in flight mode.
class NoNetwork : public HttpTransport {
  public:
    HttpResponse Perform(const HttpRequest&, std::stop_token) override {
        return HttpResponse::Failed("no network");
    }
};

}  // namespace engine
