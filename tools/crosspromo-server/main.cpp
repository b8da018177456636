// The development cross-promotion server. Serves the app list and a trailer over https on 127.0.0.1
// with a certificate it makes (or is given), and can be told to misbehave in one way:
//   crosspromo-server --list FILE [--trailer FILE] [--port N] [--fault NAME] [--collect FILE]
//                     (--make-cert DIR | --cert FILE --key FILE)
// Prints "listening on https://127.0.0.1:PORT" once it accepts connections and serves until killed.

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tools/crosspromo-server/CrossPromoServer.h"
#include "tools/crosspromo-server/SelfSignedCertificate.h"

namespace {

// Waits for SIGTERM or SIGINT, then stops the server until it has stopped: a stop that comes before the
// server has begun to listen would otherwise be lost, and the server would serve on.
void StopOnSignal(CrossPromoServer& server, const sigset_t& signals, const std::atomic<bool>& stopped) {
    int signal = 0;
    sigwait(&signals, &signal);
    while (!stopped) {
        server.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

struct Arguments {
    CrossPromoServer::Settings settings;
    std::filesystem::path makeCert;
    int port = 0;
};

int Usage(const char* problem) {
    std::fprintf(stderr,
                 "crosspromo-server: %s\n"
                 "usage: crosspromo-server --list FILE [--trailer FILE] [--port N] [--fault NAME] "
                 "[--collect FILE] (--make-cert DIR | --cert FILE --key FILE)\n"
                 "faults: none 500 slow endless not-json wrong-shape http-urls redirect-http slow-collect\n",
                 problem);
    return 2;
}

std::optional<Arguments> Parse(const std::vector<std::string>& args, std::string& problem) {
    Arguments parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        if (i + 1 >= args.size()) {
            problem = "missing value after " + flag;
            return std::nullopt;
        }
        const std::string& value = args[++i];
        if (flag == "--list")
            parsed.settings.listFile = value;
        else if (flag == "--trailer")
            parsed.settings.trailerFile = value;
        else if (flag == "--collect")
            parsed.settings.collectFile = value;
        else if (flag == "--cert")
            parsed.settings.certFile = value;
        else if (flag == "--key")
            parsed.settings.keyFile = value;
        else if (flag == "--make-cert")
            parsed.makeCert = value;
        else if (flag == "--port")
            parsed.port = std::atoi(value.c_str());
        else if (flag == "--fault") {
            const auto fault = ParseServerFault(value);
            if (!fault) {
                problem = "unknown fault " + value;
                return std::nullopt;
            }
            parsed.settings.fault = *fault;
        } else {
            problem = "unknown option " + flag;
            return std::nullopt;
        }
    }
    if (parsed.settings.listFile.empty())
        problem = "--list is required";
    else if (parsed.makeCert.empty() == parsed.settings.certFile.empty())
        problem = "give --make-cert or --cert";
    else if (parsed.port < 0 || parsed.port > 65535)
        problem = "bad --port";
    return problem.empty() ? std::optional<Arguments>(parsed) : std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    std::string problem;
    std::optional<Arguments> args = Parse(std::vector<std::string>(argv + 1, argv + argc), problem);
    if (!args) return Usage(problem.c_str());
    if (!args->makeCert.empty()) {
        if (!SelfSignedCertificate::Make(args->makeCert, problem)) return Usage(problem.c_str());
        args->settings.certFile = args->makeCert / "cert.pem";
        args->settings.keyFile = args->makeCert / "key.pem";
    }

    // The tests stop reading our output once the port is known; a log line must not kill the server.
    signal(SIGPIPE, SIG_IGN);
    // Blocked before any thread starts, so only the waiting thread ever takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    CrossPromoServer server(args->settings);
    const int port = server.Bind(args->port);
    if (port < 0) return Usage("could not listen on 127.0.0.1 with that certificate and port");
    std::printf("listening on https://127.0.0.1:%d\n", port);
    std::fflush(stdout);
    std::atomic<bool> stopped{false};
    std::thread stopper(StopOnSignal, std::ref(server), std::cref(signals), std::cref(stopped));
    server.Listen();
    stopped = true;
    // Wakes the waiting thread when the server ended on its own; a signal already taken is no harm.
    pthread_kill(stopper.native_handle(), SIGTERM);
    stopper.join();
    return 0;
}
