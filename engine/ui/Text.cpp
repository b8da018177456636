/*
 * Cuts a label's string into styled runs or strips it to plain text, and maps an alignment to a
 * point.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RichText.h"

namespace engine {

std::vector<TextRun> Text::runs() const {
    TextRun base{"", color(), fontSize_, bold_};
    if (!richText_) {
        if (text_.empty()) return {};
        base.text = text_;
        return {base};
    }
    return RichText::Parse(text_, base);
}

std::string Text::plainText() const {
    return richText_ ? RichText::Strip(text_) : text_;
}

bool Text::SetAnimatedFloat(std::string_view property, float value) {
    if (property != "fontSize") return Graphic::SetAnimatedFloat(property, value);
    fontSize_ = value;
    return true;
}

glm::vec2 Text::AlignmentPoint(Alignment alignment) {
    int index = int(alignment);
    // Relies on the enum's row order: LowerCenter is 7, so column 1 gives x 0.5 and row 2 gives y
    // 0.
    return {float(index % 3) * 0.5f, 1.0f - float(index / 3) * 0.5f};
}

}  // namespace engine
