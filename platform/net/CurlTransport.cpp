/*
 * Performs one HTTPS request at a time per call, blocking until it succeeds, fails, runs out of
 * time or is stopped. Perform gets the shared libcurl through Library, sets up a fresh easy handle
 * and lets curl call back into Receive for body chunks and Progress for the stop check. Both
 * callbacks work on the same Transfer, which lives on Perform's stack for the whole transfer.
 * Failures come back as an HttpResponse with its error text filled in.
 */
#include "platform/net/CurlTransport.h"

#include <memory>
#include <mutex>
#include <string>

#include "platform/net/CurlLibrary.h"

namespace engine {

namespace {

// State shared between Perform and curl's callbacks. tooLarge records why Receive refused a chunk,
// since curl itself would only report a write error.
struct Transfer {
    std::string body;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    std::stop_token stop;
};

// Refusing a chunk (returning less than was handed over) ends the transfer at once, so an endless body
// costs no more than the cap.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The cap itself is allowed: with a limit of 1000 and 900 bytes held, a chunk of 100 fits and
    // one of 101 is refused whole.
    if (transfer.body.size() + bytes > transfer.maxBytes) {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.body.append(data, bytes);
    return bytes;
}

// A non-zero answer makes curl abort the transfer, which is how a stop request ends a running one.
int Progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stop.stop_requested() ? 1 : 0;
}

// The deleters hold a plain pointer, so the library must outlive the handles they free; Perform
// declares its shared pointer first for that reason.
struct EasyDeleter {
    const CurlLibrary* curl;
    void operator()(CURL* easy) const { curl->curl_easy_cleanup(easy); }
};
struct ListDeleter {
    const CurlLibrary* curl;
    void operator()(curl_slist* list) const { curl->curl_slist_free_all(list); }
};

std::string Describe(const CurlLibrary& curl, CURLcode code, const Transfer& transfer, const char* detail) {
    if (transfer.tooLarge) return "answer larger than " + std::to_string(transfer.maxBytes) + " bytes";
    if (code == CURLE_OPERATION_TIMEDOUT) return "timed out";
    std::string text = curl.curl_easy_strerror(code);
    // The error buffer can be empty even on failure; then the general text stands alone.
    if (detail && *detail) text += std::string(" (") + detail + ")";
    return text;
}

}  // namespace

CurlTransport::CurlTransport(Options options) : options_(std::move(options)) {}

CurlTransport::~CurlTransport() = default;

std::shared_ptr<const CurlLibrary> CurlTransport::Library(std::string& error) {
    // The lock keeps simultaneous first requests from racing on library_. A failed open leaves it
    // empty, so the next request tries again.
    const std::lock_guard lock(mutex_);
    if (!library_) library_ = CurlLibrary::Open(error);
    return library_;
}

HttpResponse CurlTransport::Perform(const HttpRequest& request, std::stop_token stop) {
    std::string missing;
    const std::shared_ptr<const CurlLibrary> library = Library(missing);
    if (!library) return HttpResponse::Failed("no network library: " + missing);
    const CurlLibrary& curl = *library;
    const std::unique_ptr<CURL, EasyDeleter> easy(curl.curl_easy_init(), {&curl});
    if (!easy) return HttpResponse::Failed("could not start a transfer");
    CURL* const e = easy.get();

    Transfer transfer{
        .body = {}, .maxBytes = request.limits.maxResponseBytes, .tooLarge = false, .stop = stop};
    char detail[CURL_ERROR_SIZE] = {};
    std::unique_ptr<curl_slist, ListDeleter> headers(nullptr, {&curl});
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* const grown = curl.curl_slist_append(headers.get(), line.c_str());
        if (!grown) return HttpResponse::Failed("out of memory for the headers");
        // Append returns the head of the list, the same pointer once the list has entries. Without
        // the release, reset would free the very list it is about to keep. When append fails,
        // headers still owns the old list and frees it.
        headers.release();
        headers.reset(grown);
    }

    curl.curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl.curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are followed, but a hop to any other protocol, plain http included, fails the
    // transfer.
    curl.curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl.curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl.curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(request.limits.maxRedirects));
    curl.curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.trustedCaFile.empty()) {
        curl.curl_easy_setopt(e, CURLOPT_CAINFO, options_.trustedCaFile.c_str());
        // Clearing the folder of certificates leaves the given file as the CA source in place of
        // the system's folder.
        curl.curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
    }
    curl.curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                          static_cast<long>(request.limits.connectTimeout.count()));
    curl.curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request.limits.totalTimeout.count()));
    // Lets curl refuse at once when the server announces too large a size; Receive covers bodies
    // whose length is not given beforehand.
    curl.curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                          static_cast<curl_off_t>(request.limits.maxResponseBytes));
    // Keeps curl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl.curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl.curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Receive);
    curl.curl_easy_setopt(e, CURLOPT_WRITEDATA, &transfer);
    curl.curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Progress);
    curl.curl_easy_setopt(e, CURLOPT_XFERINFODATA, &transfer);
    // Progress is not called unless this is switched off.
    curl.curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl.curl_easy_setopt(e, CURLOPT_ERRORBUFFER, detail);
    curl.curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == HttpRequest::Method::Post) {
        curl.curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets a body contain zero bytes. curl does not copy the data, so
        // request.body must stay unchanged until the transfer ends.
        curl.curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        curl.curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data());
    }

    const CURLcode code = curl.curl_easy_perform(e);
    HttpResponse response;
    // Read even after a failure, as the server may have answered before the transfer broke; it is
    // 0 when no answer came.
    curl.curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        // Receive and curl's own size check stop a transfer with different codes, but the caller
        // gets the same message.
        response.error = transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED
                             ? "answer larger than " + std::to_string(transfer.maxBytes) + " bytes"
                             : Describe(curl, code, transfer, detail);
        return response;
    }
    // 204 counts as success and 304 does not. The received body is handed over only on success.
    if (response.status < 200 || response.status > 299) {
        response.error = "server answered " + std::to_string(response.status);
        return response;
    }
    response.ok = true;
    response.body = std::move(transfer.body);
    return response;
}

}  // namespace engine
