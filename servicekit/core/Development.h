#pragma once

#include <atomic>
#include <string_view>

namespace vornex {

// Levels of the kit's log, numbered as the kit has always numbered them.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

// The kit's levelled log, with one switch for all of it. Safe from any thread.
class Development {
  public:
    Development() = delete;

    static bool isActiveLog() { return activeLog_.load(); }
    // Development builds keep logging whatever is asked.
    static void SetActiveLog(bool isActive);
    // Errors and exceptions to the error log, warnings to the warning log, Log to the info log;
    // asserts are dropped.
    static void Log(std::string_view text, LogType type = LogType::Log);

  private:
    static inline std::atomic<bool> activeLog_{true};
};

}  // namespace vornex
