#pragma once

#include <string>

namespace engine {

// What came back for an HttpRequest. `ok` only for a 2xx answer that arrived whole within the limits;
// otherwise `error` says why in a line fit for the log (never the body or the headers sent).
struct HttpResponse {
    bool ok = false;
    long status = 0;  // 0 when no answer arrived
    std::string body;
    std::string error;

    static HttpResponse Failed(std::string why) {
        HttpResponse response;
        response.error = std::move(why);
        return response;
    }
};

}  // namespace engine
