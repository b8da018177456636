/*
 * Keeps a loaded file's bytes in one owned string; the span from bytes() points into that string.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::span<const std::byte> bytes)
    : name_(std::move(name)), text_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

std::span<const std::byte> TextAsset::bytes() const {
    return std::as_bytes(std::span<const char>(text_.data(), text_.size()));
}

}  // namespace engine
