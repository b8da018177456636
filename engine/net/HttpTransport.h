#pragma once

#include <stop_token>

#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

// The network itself, as a backend provides it. Perform blocks until the request is over and runs on
// HttpClient's worker thread, never on the main loop; it must honour every limit of the request, refuse
// anything but https (redirects included) and always verify the server's certificate and host name.
// When `stop` is requested (the game is shutting down) it gives up as soon as it can.
class HttpTransport {
  public:
    virtual ~HttpTransport() = default;
    virtual HttpResponse Perform(const HttpRequest& request, std::stop_token stop) = 0;
};

}  // namespace engine
