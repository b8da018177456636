/*
 * Turns a requested path into the single key an asset is stored under, and finds the extension
 * that picks its loader. Both are plain string work that never looks at the disk, so a key can be
 * formed for a file that does not exist.
 */
#include "engine/assets/ResourcePath.h"

#include <cctype>
#include <filesystem>

namespace engine {

ResourcePath::Result ResourcePath::Normalize(std::string_view path) {
    if (path.empty()) return {"", "it is empty"};
    if (path.find('\0') != std::string_view::npos) return {"", "it contains a NUL character"};
    if (path.find('\\') != std::string_view::npos) return {"", "it uses '\\'; folders are separated by '/'"};
    std::filesystem::path asPath{std::string(path)};
    if (path.front() == '/' || asPath.has_root_path()) return {"", "it is absolute"};

    std::string key;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        // At the last part `end` is path.size(), so `start` becomes size + 1 and the loop ends.
        // "a//b/." runs through "a", "", "b" and "." and gives "a/b".
        start = end + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return {"", "it has a \"..\" part, which could leave the asset folder"};
        if (!key.empty()) key += '/';
        key += part;
    }
    if (key.empty()) return {"", "it names no file"};
    return {std::move(key), ""};
}

std::string ResourcePath::Extension(std::string_view key) {
    size_t slash = key.rfind('/');
    // Only the last part is searched, so "v1.2/map" has no extension.
    std::string_view name = slash == std::string_view::npos ? key : key.substr(slash + 1);
    size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return "";
    std::string extension(name.substr(dot));
    for (char& c : extension)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace engine
