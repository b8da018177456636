#include "engine/platform/Json.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

using Json = nlohmann::ordered_json;

// Builds the document from parser events, refusing to open a container past the depth limit. The
// parser stops at the first event we refuse, so nothing deeper is ever read, let alone allocated.
class BoundedBuilder {
  public:
    explicit BoundedBuilder(int maxDepth) : maxDepth_(maxDepth) {}

    Json Take() { return std::move(root_); }

    bool null() { return Put(nullptr) != nullptr; }
    bool boolean(bool value) { return Put(value) != nullptr; }
    bool number_integer(Json::number_integer_t value) { return Put(value) != nullptr; }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value) != nullptr; }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value) != nullptr; }
    bool string(Json::string_t& value) { return Put(std::move(value)) != nullptr; }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))) != nullptr; }
    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(Json::string_t& name) {
        key_ = std::move(name);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

  private:
    // Where the value landed, so a container can be filled in place.
    template <class Value>
    Json* Put(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) return &parent.emplace_back(std::forward<Value>(value));
        Json& slot = parent[key_];
        slot = Json(std::forward<Value>(value));
        return &slot;
    }

    bool Open(Json container) {
        if (static_cast<int>(open_.size()) >= maxDepth_) return false;
        open_.push_back(Put(std::move(container)));
        return true;
    }

    bool Close() {
        if (open_.empty()) return false;
        open_.pop_back();
        return true;
    }

    Json root_;
    std::vector<Json*> open_;
    std::string key_;
    int maxDepth_;
};

}  // namespace

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, JsonLimits limits) {
    if (text.size() > limits.maxBytes) return std::nullopt;
    try {
        BoundedBuilder builder(limits.maxDepth);
        if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
        return builder.Take();
    } catch (...) {
        // Out of memory, or a parser edge we did not foresee: either way there is no document.
        return std::nullopt;
    }
}

std::string DumpJson(const nlohmann::ordered_json& value, int indent) {
    try {
        return value.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (...) {
        return {};
    }
}

}  // namespace engine
