#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// The contents of a data file (".json", ".txt", …) as loaded, with no meaning put on them yet: a stage
// layout, a table of strings. The name is the file name without its folder or extension.
class TextAsset {
  public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}
    TextAsset(std::string name, std::span<const std::byte> bytes);

    const std::string& name() const { return name_; }
    std::string_view text() const { return text_; }
    std::span<const std::byte> bytes() const;
    std::size_t size() const { return text_.size(); }

  private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
