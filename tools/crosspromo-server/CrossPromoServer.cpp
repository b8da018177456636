/*
 * Answers three HTTPS routes on loopback, and bends the list or collect answer to the configured
 * fault. Bind has to come before Listen: it fills origin_, which lets Listen run and takes the
 * place of "{server}" in the list. The list is read from disk for each request, so an edited file
 * shows without a restart. Stop sets stopping_, which the waiting and streaming handlers poll from
 * their own threads so that they end early.
 */
#include "tools/crosspromo-server/CrossPromoServer.h"

#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

constexpr std::chrono::seconds kSlowAnswer{30};
// Past this the endless body gives up on its own, in case a client never stops reading.
constexpr std::size_t kEndlessCap = 512u * 1024 * 1024;

// A file that cannot be opened gives an empty string, not an error, so a wrong list path shows up
// as an empty body.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The search resumes after the inserted text, so a replacement that itself contains `from` is not
// expanded again. `from` must not be empty: it would match everywhere and the loop would not end.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// The file names are read from settings_, not from the moved-from parameter; this works because
// settings_ is declared before server_ and so is initialised first.
CrossPromoServer::CrossPromoServer(Settings settings)
    : settings_(std::move(settings)),
      server_(std::make_unique<httplib::SSLServer>(settings_.certFile.c_str(), settings_.keyFile.c_str())) {
    server_->set_read_timeout(std::chrono::seconds(5));
    server_->set_write_timeout(std::chrono::seconds(5));
    server_->set_payload_max_length(kMaxBatchBytes);
    Routes();
}

// Defined here because the header only forward-declares SSLServer, and unique_ptr needs the
// complete type to delete it.
CrossPromoServer::~CrossPromoServer() = default;

int CrossPromoServer::Bind(int port) {
    // The server is invalid when the certificate or key could not be loaded.
    if (!server_->is_valid()) return -1;
    if (port == 0)
        port = server_->bind_to_any_port("127.0.0.1");
    else if (!server_->bind_to_port("127.0.0.1", port))
        port = -1;
    // After a failure origin_ stays empty, and that is what makes Listen return at once.
    if (port > 0) origin_ = "https://127.0.0.1:" + std::to_string(port);
    return port;
}

void CrossPromoServer::Listen() {
    if (!origin_.empty()) server_->listen_after_bind();
}

void CrossPromoServer::Stop() {
    // Without the flag, a handler in HoldAnswer could delay the return of Listen by up to 30
    // seconds, since httplib waits for its workers before it finishes.
    stopping_ = true;
    server_->stop();
}

void CrossPromoServer::Routes() {
    server_->Get(kListPath, [this](const httplib::Request& q, httplib::Response& r) { ServeList(q, r); });
    server_->Get("/trailer.mp4", [this](const httplib::Request&, httplib::Response& r) { ServeTrailer(r); });
    server_->Post("/collect", [this](const httplib::Request& q, httplib::Response& r) { Collect(q, r); });
}

std::string CrossPromoServer::ReadList() const {
    return ReplaceAll(ReadFile(settings_.listFile), "{server}", origin_);
}

void CrossPromoServer::ServeList(const httplib::Request& request, httplib::Response& response) const {
    std::printf("GET %s pkg=%s plt=%s\n", kListPath, request.get_param_value("pkg").c_str(),
                request.get_param_value("plt").c_str());
    // Output to a pipe is buffered in blocks, so without the flush a reader would see the request
    // line late.
    std::fflush(stdout);
    const std::string list = ReadList();
    // SlowCollect concerns only /collect, so the list is served normally under it.
    if (settings_.fault == ServerFault::None || settings_.fault == ServerFault::SlowCollect) {
        response.set_content(list, "application/json");
        return;
    }
    ServeFaultyList(response, list);
}

void CrossPromoServer::HoldAnswer() const {
    const auto until = std::chrono::steady_clock::now() + kSlowAnswer;
    // Sleeping in 50 ms steps lets a stop be noticed quickly instead of after the full wait.
    while (!stopping_ && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

void CrossPromoServer::ServeFaultyList(httplib::Response& response, const std::string& list) const {
    switch (settings_.fault) {
        // ServeList answers these two itself and does not get here with them.
        case ServerFault::None:
        case ServerFault::SlowCollect:
            break;
        case ServerFault::ServerError:
            response.status = 500;
            response.set_content("internal error", "text/plain");
            break;
        case ServerFault::Slow:
            HoldAnswer();
            response.set_content(list, "application/json");
            break;
        case ServerFault::EndlessBody:
            response.set_chunked_content_provider(
                "application/json", [this](std::size_t offset, httplib::DataSink& sink) {
                    // Each chunk is 16,385 bytes, one "[" and padding, so the body stays the
                    // beginning of valid JSON that only nests deeper. A parser finds no syntax
                    // error to stop at; the client has to limit size or time itself.
                    static const std::string kChunk = "[" + std::string(16 * 1024, ' ');
                    return !stopping_ && offset < kEndlessCap && sink.write(kChunk.data(), kChunk.size());
                });
            break;
        case ServerFault::NotJson:
            response.set_content("<html><body>Service unavailable</body></html>", "text/html");
            break;
        case ServerFault::WrongShape:
            response.set_content(R"({"apps": 3, "Title": [1, 2]})", "application/json");
            break;
        case ServerFault::HttpUrls:
            // ReadList has already put in this server's https origin, so the trailer addresses
            // pointing here are downgraded along with the others.
            response.set_content(ReplaceAll(list, "https://", "http://"), "application/json");
            break;
        case ServerFault::RedirectHttp:
            // The target keeps the same port, which speaks only TLS, so a client that follows the
            // redirect does not get the list.
            response.set_redirect(ReplaceAll(origin_, "https://", "http://") + kListPath);
            break;
    }
}

void CrossPromoServer::ServeTrailer(httplib::Response& response) const {
    if (settings_.trailerFile.empty()) {
        response.status = 404;
        return;
    }
    response.set_content(ReadFile(settings_.trailerFile), "video/mp4");
}

void CrossPromoServer::Collect(const httplib::Request& request, httplib::Response& response) {
    if (settings_.collectFile.empty()) {
        response.status = 404;
        return;
    }
    // One batch per line, so a reader can count batches; a body that spans lines is kept on one.
    const std::string line = ReplaceAll(ReplaceAll(request.body, "\r", " "), "\n", " ");
    response.status = Append(line) ? 204 : 500;
    // Kept first, so a test that sees the batch arrive knows its sender is still waiting for the answer.
    if (settings_.fault == ServerFault::SlowCollect) HoldAnswer();
}

bool CrossPromoServer::Append(const std::string& line) {
    // httplib runs handlers on several threads; the lock keeps two batches from mixing within a
    // line.
    const std::lock_guard lock(collectMutex_);
    std::ofstream out(settings_.collectFile, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Closing flushes the buffer, so a full disk shows in fail() and Collect can answer 500.
    out.close();
    return !out.fail();
}
