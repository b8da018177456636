#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRun.h"

namespace engine {

// A label laid out in its RectTransform. Layout and glyphs are the renderer's; this holds what to
// show and how: the string (rich text unless turned off), font, size, colour, which of nine places
// in the rectangle it hugs, and what happens when it does not fit.
// Texts let touches through by default, so a label on a button does not stop the button.
// Besides a graphic's colour, animation tracks may drive "fontSize".
class Text : public Graphic {
  public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight,
    };
    enum class HorizontalOverflow { Wrap, Overflow };    // wrap at the rectangle's width, or run past it
    enum class VerticalOverflow { Truncate, Overflow };  // drop lines that do not fit, or draw them anyway

    Text() : Graphic(false) {}

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const std::string& font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    bool bold() const { return bold_; }
    void SetBold(bool bold) { bold_ = bold; }
    Alignment alignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    HorizontalOverflow horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalOverflow o) { horizontalOverflow_ = o; }
    VerticalOverflow verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalOverflow o) { verticalOverflow_ = o; }
    bool wraps() const { return horizontalOverflow_ == HorizontalOverflow::Wrap; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    bool richText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }

    // The string cut into styled runs; the colours are the runs' own, before the widget's tint.
    std::vector<TextRun> runs() const;
    std::string plainText() const;
    // The point of the rectangle the text hugs, 0..1 from the lower left: (0, 1) for UpperLeft.
    static glm::vec2 AlignmentPoint(Alignment alignment);

    bool SetAnimatedFloat(std::string_view property, float value) override;

  private:
    std::string text_;
    std::string font_;
    float fontSize_ = 40.0f;
    bool bold_ = false;
    Alignment alignment_ = Alignment::UpperLeft;
    HorizontalOverflow horizontalOverflow_ = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow_ = VerticalOverflow::Truncate;
    float lineSpacing_ = 1.0f;
    bool richText_ = true;
};

}  // namespace engine
