#include "engine/platform/Application.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>

#include "engine/platform/Log.h"
#include "engine/platform/SpawnAttributes.h"

namespace engine {

namespace {

constexpr std::string_view kScheme = "https://";

// A refused URL may be hostile; show it in the log without its control characters or its full length.
std::string Printable(std::string_view text) {
    constexpr std::size_t kShown = 200;
    std::string out;
    for (const char c : text.substr(0, kShown)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f) {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            out += escaped;
        }
    }
    if (text.size() > kShown) out += "...";
    return out;
}

void Reap(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

Application::Application()
    : launcher_(&Application::SpawnDetached),
#ifdef NDEBUG
      developmentBuild_(false)
#else
      developmentBuild_(true)
#endif
{
}

bool Application::IsOpenableUrl(std::string_view url) {
    if (url.size() <= kScheme.size() || url.size() > kMaxUrlLength) return false;
    if (url.substr(0, kScheme.size()) != kScheme) return false;
    // Printable ASCII only: no spaces, controls or raw bytes that an opener could split or reinterpret.
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f) return false;
    }
    const char hostStart = url[kScheme.size()];
    return hostStart != '/' && hostStart != '?' && hostStart != '#';
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open URL \"" + Printable(url) + "\": only plain https:// links are allowed");
        return false;
    }
    if (!launcher_ || !launcher_({"xdg-open", url})) {
        Log::Warning("Could not start xdg-open for " + url);
        return false;
    }
    return true;
}

bool Application::SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const SpawnAttributes attributes;
    if (!attributes.ok()) return false;
    pid_t child = 0;
    const int failed = posix_spawnp(&child, args[0], nullptr, attributes.get(), args.data(), environ);
    if (failed != 0) return false;

    // Someone has to wait for the child or it lingers as a zombie; a thread that does only that keeps
    // the caller from blocking and leaves other children alone.
    try {
        std::thread(Reap, child).detach();
    } catch (...) {
        int status = 0;
        ::waitpid(child, &status, WNOHANG);
    }
    return true;
}

}  // namespace engine
