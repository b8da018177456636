#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace engine {

// One command of a headless script, as written on its line.
struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // for expect: the pointer, then the JSON value text
};

// A parsed script: one command per line, '#' starts a comment. Parsing checks every command and its
// arguments, so a bad script fails before a single frame runs.
class Script {
  public:
    // The script, or nullopt with `error` naming the line.
    static std::optional<Script> Parse(const std::string& text, std::string& error);

    const std::vector<ScriptLine>& lines() const { return lines_; }
    // Whether a line prints the driver's state (dump, or expect when it fails): only then is there
    // anything to record for it.
    bool PrintsState() const;
    // The desktop key a `key` line names (left, right, space, r, i); "back" is the back key, not one
    // of these.
    static std::optional<Key> KeyNamed(const std::string& name);

  private:
    std::vector<ScriptLine> lines_;
};

}  // namespace engine
