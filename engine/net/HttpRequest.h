#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One request for HttpClient::Send. Only https:// addresses are ever fetched; the limits bound how long
// and how much the answer may take, so a slow or hostile server costs a bounded wait and memory.
struct HttpRequest {
    enum class Method { Get, Post };

    struct Limits {
        std::chrono::milliseconds connectTimeout{5000};
        // From the start of the request to the last byte, redirects included.
        std::chrono::milliseconds totalTimeout{15000};
        // Checked while the body arrives: a longer answer is cut off and fails.
        std::size_t maxResponseBytes = 256 * 1024;
        int maxRedirects = 3;
    };

    static HttpRequest Get(std::string url) {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    }
    static HttpRequest Post(std::string url, std::string body) {
        HttpRequest request;
        request.method = Method::Post;
        request.url = std::move(url);
        request.body = std::move(body);
        return request;
    }

    Method method = Method::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;  // sent with Post
    Limits limits;
};

}  // namespace engine
