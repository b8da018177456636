/*
 * Turns script text into checked commands. Each line loses its comment and outer blanks, is split
 * into words, and then goes through Check, which validates the arguments and for some commands
 * rewrites them. The first bad line ends parsing with its number in the error, so a caller gets a
 * whole script or none. The driver converts arguments without testing them again, so a rule
 * loosened here must be matched there.
 */
#include "platform/headless/Script.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

#include "engine/platform/Json.h"
#include "engine/sdk/WallTime.h"

namespace engine {

namespace {

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

std::string StripComment(const std::string& line) {
    // A '#' inside an expect value's JSON string is part of the value, so only a '#' outside quotes counts.
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        // An escaped quote must not end the string: in "a\"#b" the '#' is still part of the value.
        if (c == '"' && (i == 0 || line[i - 1] != '\\')) quoted = !quoted;
        if (c == '#' && !quoted) return line.substr(0, i);
    }
    return line;
}

bool IsNumber(const std::string& text, bool integerOnly) {
    if (text.empty()) return false;
    std::istringstream in(text);
    double value = 0;
    in >> value;
    // Requiring the end of the text refuses trailing characters: "5s" stops at the 's' with input
    // left over. Infinite values are refused as well.
    if (!in.eof() || in.fail() || !std::isfinite(value)) return false;
    return !integerOnly || value == std::floor(value);
}

// Empty when the line is fine, otherwise what is wrong with it.
std::string Check(ScriptLine& line, const std::string& rest) {
    const std::string& c = line.command;
    // Counts the words as split on blanks, before a branch below rewrites the arguments.
    auto count = line.args.size();
    if (c == "wait") {
        if (count != 1 || !IsNumber(line.args[0], false) || std::stod(line.args[0]) < 0)
            return "wait needs a number of seconds";
    } else if (c == "frames") {
        if (count != 1 || !IsNumber(line.args[0], true) || std::stod(line.args[0]) < 0)
            return "frames needs a whole number";
    } else if (c == "click") {
        if (rest.empty()) return "click needs an object path";
        // The whole rest of the line becomes one argument, so an object path may contain spaces.
        line.args = {rest};
    } else if (c == "swipe") {
        if (count != 1 || !IsNumber(line.args[0], false)) return "swipe needs a distance in pixels";
    } else if (c == "key") {
        // "back" is let through by name because it has no Key value; the driver treats a name
        // without one as the back key.
        if (count != 1 || (line.args[0] != "back" && !Script::KeyNamed(line.args[0])))
            return "key knows only back, left, right, space, r and i";
    } else if (c == "social") {
        if (count != 1 || (line.args[0] != "hide" && line.args[0] != "show"))
            return "social needs 'hide' or 'show'";
    } else if (c == "clock") {
        if (count != 1 || !ParseWallTime(line.args[0]))
            return "clock needs a time such as 2024-05-01T10:00:00Z";
    } else if (c == "expect") {
        size_t space = rest.find_first_of(" \t");
        if (space == std::string::npos) return "expect needs a JSON pointer and a JSON value";
        std::string pointer = rest.substr(0, space);
        std::string value = Trim(rest.substr(space));
        if (!pointer.empty() && pointer[0] != '/') return "expect's pointer must start with '/'";
        if (!ParseJson(value)) return "expect's value is not JSON: " + value;
        // The pointer ends at the first blank and everything after it is the value, so "/a [1, 2]"
        // becomes "/a" and "[1, 2]" although it was split into three words.
        line.args = {pointer, value};
    } else if (c == "tap" || c == "pause" || c == "resume" || c == "dump" || c == "tree" || c == "quit" ||
               c == "settle") {
        if (count != 0) return c + " takes no arguments";
    } else {
        return "unknown command '" + c + "'";
    }
    return "";
}

}  // namespace

std::optional<Script> Script::Parse(const std::string& text, std::string& error) {
    Script script;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and comment lines are skipped, so errors give the line as an editor
        // shows it.
        ++number;
        std::string line = Trim(StripComment(raw));
        if (line.empty()) continue;
        ScriptLine parsed;
        parsed.number = number;
        std::istringstream words(line);
        words >> parsed.command;
        // The trimmed line begins with the command, so cutting off its length leaves the arguments
        // with their inner spacing intact.
        std::string rest = Trim(line.substr(parsed.command.size()));
        for (std::string word; words >> word;)
            parsed.args.push_back(word);
        std::string problem = Check(parsed, rest);
        if (!problem.empty()) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        }
        script.lines_.push_back(std::move(parsed));
    }
    return script;
}

bool Script::PrintsState() const {
    return std::any_of(lines_.begin(), lines_.end(), [](const ScriptLine& line) {
        return line.command == "dump" || line.command == "expect";
    });
}

std::optional<Key> Script::KeyNamed(const std::string& name) {
    static constexpr std::pair<const char*, Key> kKeys[] = {
        {"left", Key::Left}, {"right", Key::Right}, {"space", Key::Space}, {"r", Key::R}, {"i", Key::I}};
    for (const auto& [named, key] : kKeys)
        if (name == named) return key;
    return std::nullopt;
}

}  // namespace engine
