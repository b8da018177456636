/*
 * Writes tagged log lines to stderr or hands them to the active LogCapture. The captures form a
 * stack linked through previous_, with ActiveCapture as its top, and one mutex guards both the
 * stack and the delivery of lines. Captures should end newest first, as scoped objects do.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
LogCapture*& ActiveCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}
}  // namespace

std::string_view Log::Tag(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "[info]";
        case LogLevel::Warning:
            return "[warning]";
        case LogLevel::Error:
            return "[error]";
    }
    return "[?]";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    LogCapture* capture = ActiveCapture();
    // Only the newest capture gets the line; those beneath it see nothing until it ends.
    if (capture && capture->keep_) capture->lines_.push_back({level, std::string(text)});
    if (!capture || capture->alsoPrint_) {
        std::string_view tag = Tag(level);
        // A string_view need not end in a null, so the lengths are passed as precisions.
        std::fprintf(stderr, "%.*s %.*s\n", int(tag.size()), tag.data(), int(text.size()), text.data());
    }
}

LogCapture::LogCapture(bool alsoPrint, Lines lines) : alsoPrint_(alsoPrint), keep_(lines == Lines::Kept) {
    std::lock_guard lock(LogMutex());
    previous_ = ActiveCapture();
    ActiveCapture() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    if (ActiveCapture() == this) ActiveCapture() = previous_;
}

std::vector<LogLine> LogCapture::Take() {
    std::lock_guard lock(LogMutex());
    std::vector<LogLine> out;
    // Swapping empties the capture, so the next Take returns only lines logged since this one.
    out.swap(lines_);
    return out;
}

bool LogCapture::Contains(std::string_view text, LogLevel level) const {
    for (const LogLine& line : lines_)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogLine& line : lines_)
        if (line.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace engine
