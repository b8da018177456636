#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Font;

// Lays styled runs of UTF-8 text out in a box: line breaks at '\n', word wrap at spaces when on,
// lines aligned left, centre or right and the block top, middle or bottom. Positions are pixels in
// the box, origin at its bottom-left, y up. Pure arithmetic on font metrics, no GL.
class TextLayout {
  public:
    struct Run {
        std::string text;
        glm::vec4 color{1.0f};
        float size = 32.0f;  // pixels, ascender to descender
        bool bold = false;
    };
    enum class Horizontal { Left, Center, Right };
    enum class Vertical { Top, Middle, Bottom };
    struct Box {
        glm::vec2 size{0.0f};
        Horizontal horizontal = Horizontal::Left;
        Vertical vertical = Vertical::Top;
        bool wrap = true;
        float lineSpacing = 1.0f;
        bool truncate = false;  // drop the lines that do not fit in the box's height
    };
    struct Glyph {
        unsigned codepoint;
        glm::vec2 pen;  // on the baseline
        float size;
        bool bold;
        glm::vec4 color;
    };

    TextLayout(const Font* regular, const Font* bold) : regular_(regular), bold_(bold) {}

    // Drawable glyphs (spaces and breaks left out) and the size the text takes.
    struct Result {
        std::vector<Glyph> glyphs;
        glm::vec2 extent{0.0f};
        int lines = 0;
    };
    Result Layout(const std::vector<Run>& runs, const Box& box) const;

    static std::vector<unsigned> DecodeUtf8(const std::string& text);

  private:
    struct Item {
        unsigned codepoint;
        size_t run;
        float advance;
    };
    struct Line {
        size_t begin, end;  // items
        float width = 0;
    };
    const Font* FontFor(bool bold) const { return bold && bold_ ? bold_ : regular_; }
    std::vector<Line> BreakLines(const std::vector<Item>& items, const Box& box) const;
    float Width(const std::vector<Item>& items, size_t begin, size_t end) const;

    const Font* regular_;
    const Font* bold_;
};

}  // namespace engine
