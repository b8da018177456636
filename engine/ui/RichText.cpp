/*
 * Splits marked-up text into styled runs in a single pass. Plain characters gather in a buffer
 * while a stack holds the open tags; an accepted tag first flushes the buffer under the old style,
 * then changes the stack. Whatever ParseTag or Accept turns down is copied as ordinary text, one
 * character at a time. Strip goes through the same parser, so it keeps exactly the text that Parse
 * would show.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace engine {

namespace {

enum class TagKind { Bold, Color, Size };

struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0;
};

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // std::tolower is undefined for negative values other than EOF, hence the casts to unsigned
    // char for bytes above 127.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> ParseColor(std::string_view v) {
    v = Unquote(v);
    if (!v.empty() && v.front() == '#') return Color::FromHex(v);
    return Color::FromName(v);
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    float size = 0;
    auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), size);
    // The whole value must be a number, so "12px" is refused. Writing !(size > 0) also turns away
    // NaN, which size <= 0 would let through.
    if (error != std::errc() || end != v.data() + v.size() || !(size > 0)) return std::nullopt;
    return size;
}

std::optional<Tag> ParseTag(std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    size_t eq = body.find('=');
    std::string_view name = body.substr(0, eq);
    std::string_view value = eq == std::string_view::npos ? std::string_view() : body.substr(eq + 1);
    bool hasValue = eq != std::string_view::npos;
    // A closing tag takes no value, so "</color=red>" stays in the text.
    if (closing && hasValue) return std::nullopt;

    if (EqualsIgnoreCase(name, "b")) {
        if (hasValue) return std::nullopt;
        return Tag{TagKind::Bold, closing, {}, 0};
    }
    if (EqualsIgnoreCase(name, "color")) {
        if (closing) return Tag{TagKind::Color, true, {}, 0};
        std::optional<Color> c = ParseColor(value);
        if (!c) return std::nullopt;
        return Tag{TagKind::Color, false, *c, 0};
    }
    if (EqualsIgnoreCase(name, "size")) {
        if (closing) return Tag{TagKind::Size, true, {}, 0};
        std::optional<float> s = ParseSize(value);
        // A bare "<size>" arrives here with an empty value, which does not parse, so it stays
        // literal too.
        if (!s) return std::nullopt;
        return Tag{TagKind::Size, false, {}, *s};
    }
    return std::nullopt;
}

class Parser {
  public:
    explicit Parser(const TextRun& base) : base_(base) { base_.text.clear(); }

    std::vector<TextRun> Run(std::string_view source) {
        for (size_t i = 0; i < source.size(); ++i) {
            if (source[i] == '<') {
                size_t close = source.find('>', i + 1);
                size_t nextOpen = source.find('<', i + 1);
                // Another '<' before the '>' means this one opens no tag. In "a < b <b>c" the
                // first '<' is kept as text and the second is tried on its own.
                if (close != std::string_view::npos &&
                    (nextOpen == std::string_view::npos || nextOpen > close)) {
                    std::optional<Tag> tag = ParseTag(source.substr(i + 1, close - i - 1));
                    if (tag && Accept(*tag)) {
                        // The loop's own increment then steps past the '>'.
                        i = close;
                        continue;
                    }
                }
            }
            current_ += source[i];
        }
        Flush();
        return std::move(runs_);
    }

  private:
    bool Accept(const Tag& tag) {
        if (tag.closing && (stack_.empty() || stack_.back().kind != tag.kind)) return false;
        // The buffered text was read under the old stack, so it must become a run before the stack
        // changes.
        Flush();
        if (tag.closing)
            stack_.pop_back();
        else
            stack_.push_back(tag);
        return true;
    }

    TextRun Style() const {
        TextRun style = base_;
        // Tags apply from the outermost in, so the innermost colour or size wins, and popping it
        // brings the outer one back.
        for (const Tag& t : stack_) {
            if (t.kind == TagKind::Bold) style.bold = true;
            if (t.kind == TagKind::Color) style.color = t.color;
            if (t.kind == TagKind::Size) style.fontSize = t.size;
        }
        return style;
    }

    void Flush() {
        if (current_.empty()) return;
        TextRun run = Style();
        // Merging joins text split by tags that changed nothing: "a<b></b>c" ends as the single
        // run "ac".
        if (!runs_.empty() && runs_.back().SameStyle(run)) {
            runs_.back().text += current_;
        } else {
            run.text = std::move(current_);
            runs_.push_back(std::move(run));
        }
        // A moved-from string has no guaranteed content, so it is emptied explicitly.
        current_.clear();
    }

    TextRun base_;
    std::vector<Tag> stack_;
    std::vector<TextRun> runs_;
    std::string current_;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view source, const TextRun& base) {
    return Parser(base).Run(source);
}

std::string RichText::Strip(std::string_view source) {
    std::string out;
    for (const TextRun& run : Parse(source, TextRun{}))
        out += run.text;
    return out;
}

}  // namespace engine
