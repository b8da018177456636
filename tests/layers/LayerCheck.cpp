// Reads every include of every source and header in the layer table's folders and names, file:line,
// each one the table does not allow: an include of a library the row may not see (quoted or not: the
// include roots take both), or of an outside library (SDL, GL, ...) the row may not use.
//   layer_check SOURCE_ROOT TABLE
// The table is cmake/Layers.cmake as the build writes it out, one tab-separated line per row:
//   layer <name> <folders> <libraries it sees> <outside libraries it may include>
//   outside <name> <regular expression over include paths>
// Exits with 0 when every include is allowed, 1 naming the ones that are not, 2 when it cannot read.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Layer {
    std::string name;
    std::vector<std::string> dirs;
    std::set<std::string> sees;
    std::set<std::string> outside;
};

struct Outside {
    std::string name;
    std::regex pattern;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    fields.push_back(line.substr(start));
    return fields;
}

bool ReadTable(const fs::path& path, std::vector<Layer>& layers, std::vector<Outside>& outside) {
    std::ifstream in(path);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f = Fields(line);
        if (f[0] == "layer" && f.size() == 5) {
            std::vector<std::string> sees = Words(f[3]), out = Words(f[4]);
            layers.push_back({f[1], Words(f[2]), {sees.begin(), sees.end()}, {out.begin(), out.end()}});
        } else if (f[0] == "outside" && f.size() == 3) {
            outside.push_back({f[1], std::regex(f[2])});
        } else if (!line.empty()) {
            return false;
        }
    }
    return !layers.empty();
}

// The row whose folder holds the path; the longest folder wins, so nested folders may belong elsewhere.
const Layer* Owner(const std::vector<Layer>& layers, const std::string& path) {
    const Layer* owner = nullptr;
    size_t longest = 0;
    for (const Layer& layer : layers)
        for (const std::string& dir : layer.dirs)
            if (dir.size() > longest && path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 &&
                path[dir.size()] == '/') {
                owner = &layer;
                longest = dir.size();
            }
    return owner;
}

std::string Join(const std::set<std::string>& names) {
    if (names.empty()) return "nothing";
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

bool IsSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".inl";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: layer_check SOURCE_ROOT TABLE\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::vector<Layer> layers;
    std::vector<Outside> outside;
    if (!ReadTable(argv[2], layers, outside)) {
        std::cerr << "layer_check: cannot read the layer table " << argv[2] << "\n";
        return 2;
    }

    // Paths relative to the root, sorted, so the report reads the same on every machine.
    std::map<std::string, const Layer*> files;
    for (const Layer& layer : layers)
        for (const std::string& dir : layer.dirs) {
            std::error_code error;
            for (fs::recursive_directory_iterator it(root / dir, error), end; !error && it != end;
                 it.increment(error))
                if (it->is_regular_file() && IsSource(it->path()))
                    files[it->path().lexically_relative(root).generic_string()] = &layer;
        }

    const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> findings;
    for (const auto& [file, layer] : files) {
        std::ifstream in(root / file);
        if (!in) {
            std::cerr << "layer_check: cannot read " << file << "\n";
            return 2;
        }
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string path = m[2];
            const std::string where =
                file + ":" + std::to_string(number) + ": " + m[1].str() + path + (m[1] == "<" ? ">" : "\"");
            for (const Outside& library : outside)
                if (std::regex_search(path, library.pattern) && !layer->outside.count(library.name))
                    findings.push_back(where + " is " + library.name + ", which " + layer->name +
                                       " may not include (see cmake/Layers.cmake)");
            const Layer* owner = Owner(layers, path);
            if (owner && owner != layer && !layer->sees.count(owner->name))
                findings.push_back(where + " belongs to " + owner->name + ", which " + layer->name +
                                   " may not see (" + layer->name + " sees " + Join(layer->sees) +
                                   "; see cmake/Layers.cmake)");
        }
    }

    for (const std::string& finding : findings)
        std::cout << finding << "\n";
    if (findings.empty()) {
        std::cout << files.size() << " files, every include allowed by the layers\n";
        return 0;
    }
    std::cout << findings.size() << (findings.size() == 1 ? " include breaks" : " includes break")
              << " the layers\n";
    return 1;
}
