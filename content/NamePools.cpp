/*
 * Turns a text asset into a list of names. Load reads the file, checks its size and hands the text
 * to Parse, which cuts it into trimmed lines. Each refusal in Load logs its reason and gives back
 * an empty list, so an empty result is the sign that the pool cannot be used.
 */
#include "content/NamePools.h"

#include "engine/assets/ResourceReader.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/platform/Log.h"

namespace {

std::string_view Trim(std::string_view line) {
    // Stripping '\r' lets files with Windows line endings give the same names.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string> NamePools::Parse(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        // With no newline left the rest becomes empty and ends the loop; end + 1 would wrap npos
        // to 0 and parse the last line forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.front() != '#') names.emplace_back(line);
    }
    return names;
}

std::vector<std::string> NamePools::Load(engine::Resources& resources, std::string_view pool) {
    const std::string file = "names/" + std::string(pool) + ".txt";
    auto refuse = [&file](const std::string& why) {
        engine::Log::Warning("Name pool not loaded: " + file + ": " + why + "; the built-in names are used");
        return std::vector<std::string>{};
    };
    auto asset = resources.Load<engine::TextAsset>(file);
    if (!asset) return refuse(engine::WhyUnreadable(resources.root() / file));
    if (asset->text().size() > kMaxBytes)
        return refuse("larger than " + std::to_string(kMaxBytes) + " bytes");
    std::vector<std::string> names = Parse(asset->text());
    if (names.empty()) return refuse("no names");
    return names;
}
