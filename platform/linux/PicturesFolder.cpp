/*
 * Works out where the user's pictures belong from the environment and the desktop's user-dirs.dirs
 * file. ForUser supplies the real environment and file reader to Resolve, which finds the
 * configuration folder and lets FromUserDirs pick the entry out of the text. Paths are handled as
 * text: nothing here creates the folder or checks that it exists.
 */
#include "platform/linux/PicturesFolder.h"

#include <fstream>
#include <sstream>

namespace engine {

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
constexpr std::string_view kHome = "$HOME";
// user-dirs.dirs is a handful of short lines; anything far larger is not one.
constexpr std::size_t kMaxFileBytes = 64 * 1024;

// Asks for one byte more than the limit to tell a full file from an oversized one: 65536 bytes are
// accepted, 65537 are refused.
std::optional<std::string> ReadSmallFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), std::streamsize(text.size()));
    text.resize(std::size_t(in.gcount()));
    if (text.size() > kMaxFileBytes) return std::nullopt;
    return text;
}

// "/home/u/./Pictures/" and "/home/u/Pictures" are one folder.
std::filesystem::path Normal(const std::filesystem::path& path) {
    // lexically_normal keeps a trailing slash, which shows as an empty filename; parent_path takes
    // it off. Links on disk are not followed.
    std::filesystem::path normal = path.lexically_normal();
    if (!normal.has_filename() && normal != normal.root_path()) normal = normal.parent_path();
    return normal;
}

}  // namespace

std::optional<std::filesystem::path> PicturesFolder::FromUserDirs(const std::string& text,
                                                                  const std::filesystem::path& home) {
    std::istringstream lines(text);
    std::optional<std::filesystem::path> found;
    for (std::string line; std::getline(lines, line);) {
        // The key must open the line, so commented-out and indented entries are passed over.
        if (!line.starts_with(kKey)) continue;
        std::string_view value = std::string_view(line).substr(kKey.size());
        // The length check keeps a lone quote from counting as both the opening and the closing
        // one.
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        std::filesystem::path folder;
        // For "$HOME/Pics" the text from index 6 on, "Pics", is joined to home; the slash must go,
        // since joining an absolute path would discard home. A bare "$HOME" is cut at 5 and gives
        // home itself, while "$HOMES/x" is turned away.
        if (value.starts_with(kHome) && (value.size() == kHome.size() || value[kHome.size()] == '/'))
            folder = home / std::string(value.substr(std::min(value.size(), kHome.size() + 1)));
        else if (value.starts_with('/'))
            folder = std::string(value);
        else
            continue;
        // An entry naming the home folder clears an earlier find, whereas the malformed lines
        // skipped above leave it standing.
        folder = Normal(folder);
        // The last line of the key wins, as it does for the desktop's own tools.
        found = folder == Normal(home) ? std::nullopt : std::optional(folder);
    }
    return found;
}

std::optional<std::filesystem::path> PicturesFolder::Resolve(const DataDir::EnvLookup& env,
                                                             const ReadFile& read) {
    const std::optional<std::string> home = env("HOME");
    if (!home || home->empty() || (*home)[0] != '/') return std::nullopt;
    std::filesystem::path config = std::filesystem::path(*home) / ".config";
    // An empty or relative XDG_CONFIG_HOME is ignored and ~/.config stays.
    if (std::optional<std::string> xdg = env("XDG_CONFIG_HOME"); xdg && !xdg->empty() && (*xdg)[0] == '/')
        config = *xdg;
    if (std::optional<std::string> text = read(config / "user-dirs.dirs"))
        if (std::optional<std::filesystem::path> folder = FromUserDirs(*text, *home)) return folder;
    return std::filesystem::path(*home) / "Pictures";
}

std::optional<std::filesystem::path> PicturesFolder::ForUser() {
    return Resolve(DataDir::ProcessEnvironment(), ReadSmallFile);
}

}  // namespace engine
