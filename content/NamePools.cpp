#include "content/NamePools.h"

#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"

namespace {

std::string_view Trim(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

std::string ReadSourceCopy([[maybe_unused]] std::string_view pool) {
#ifdef CHECKPOINT_ASSET_DIR
    std::ifstream file(std::string(CHECKPOINT_ASSET_DIR) + "/names/" + std::string(pool) + ".txt");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
#else
    return {};
#endif
}

}  // namespace

std::vector<std::string> NamePools::Parse(std::string_view text) {
    std::vector<std::string> names;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.empty() && line.front() != '#') names.emplace_back(line);
    }
    return names;
}

std::vector<std::string> NamePools::Load(engine::Resources& resources, std::string_view pool) {
    if (auto asset = resources.Load<engine::TextAsset>("names/" + std::string(pool)))
        return Parse(asset->text());
    return Parse(ReadSourceCopy(pool));
}
