#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The platform log: level-tagged lines to stderr, or to whatever a LogCapture has installed.
class Log {
  public:
    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    static std::string_view Tag(LogLevel level);
};

struct LogLine {
    LogLevel level;
    std::string text;
};

// While alive, every log line is recorded here instead of printed (tests, the headless driver's dump).
// Captures nest: the newest one receives the lines. One that drops them only keeps them off stderr, for
// a long run that will never show its log.
class LogCapture {
  public:
    enum class Lines { Kept, Dropped };

    explicit LogCapture(bool alsoPrint = false, Lines lines = Lines::Kept);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    std::vector<LogLine> Take();
    bool Contains(std::string_view text, LogLevel level) const;
    bool Contains(std::string_view text) const;

  private:
    friend class Log;
    std::vector<LogLine> lines_;
    LogCapture* previous_;
    bool alsoPrint_;
    bool keep_;
};

}  // namespace engine
