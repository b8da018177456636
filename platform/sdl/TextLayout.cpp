/*
 * Turns styled runs into glyph positions in stages that share one flat list of items: a codepoint
 * with its run and advance. Layout decodes the runs and measures the items, then BreakLines cuts
 * the list into index ranges without copying text. Layout next gives the ranges heights, drops
 * what does not fit if asked to, and only then aligns, since the block's position depends on the
 * height that is left. Nothing is kept between calls but the two font pointers.
 */
#include "platform/sdl/TextLayout.h"

#include <algorithm>

#include "platform/sdl/Font.h"

namespace engine {

std::vector<unsigned> TextLayout::DecodeUtf8(const std::string& text) {
    std::vector<unsigned> out;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte's top bits tell how many bytes follow: 0xE2 starts with 1110, so two. A
        // continuation byte matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The last term exempts single bytes from the bounds test. In a 3-byte string, a lead that
        // needs two more passes at i = 0 (2 < 3) and is truncated at i = 1.
        if (extra < 0 || i + size_t(extra) >= text.size() + size_t(extra == 0)) {
            // A stray or truncated byte shows as a replacement mark and the rest still decodes.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // Keeps the lead's payload bits, fewer for longer sequences. E2 82 AC gives 2, then 0x82,
        // then 0x20AC.
        unsigned cp = extra == 0 ? c : c & (0x3Fu >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            // Steps one byte only, so a good character after a broken lead survives: C3 41 gives
            // the mark, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

float TextLayout::Width(const std::vector<Item>& items, size_t begin, size_t end) const {
    float w = 0;
    for (size_t i = begin; i < end; ++i)
        w += items[i].advance;
    return w;
}

// Greedy wrap into half-open item ranges. Newlines and trailing spaces belong to no range, so
// alignment goes by the visible text. Empty text gives one empty line, and "a\n" gives two.
std::vector<TextLayout::Line> TextLayout::BreakLines(const std::vector<Item>& items, const Box& box) const {
    std::vector<Line> lines;
    size_t start = 0;
    auto trimmedEnd = [&](size_t begin, size_t end) {
        while (end > begin && items[end - 1].codepoint == ' ')
            --end;
        return end;
    };
    auto push = [&](size_t begin, size_t end) {
        size_t e = trimmedEnd(begin, end);
        lines.push_back({begin, e, Width(items, begin, e)});
    };
    size_t lastSpace = SIZE_MAX;
    float width = 0;
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        if (item.codepoint == '\n') {
            push(start, i);
            start = i + 1;
            lastSpace = SIZE_MAX;
            width = 0;
            continue;
        }
        width += item.advance;
        if (item.codepoint == ' ') {
            lastSpace = i;
            continue;
        }
        // Spaces never get this far, so they may hang past the edge. The slack absorbs rounding,
        // and i == start keeps a glyph wider than the box from putting an empty line before
        // itself.
        if (!box.wrap || width <= box.size.x + 0.01f || i == start) continue;
        // Break after the last space, or inside a word too long for a line of its own.
        size_t breakAt = lastSpace != SIZE_MAX && lastSpace >= start ? lastSpace + 1 : i;
        // With advances of 10 and a box 35 wide, "ab cd" overflows at 'c' (40): this line keeps
        // "ab" at width 20 and the next starts at 'c'.
        push(start, breakAt);
        start = breakAt;
        while (start < items.size() && items[start].codepoint == ' ')
            ++start;
        lastSpace = SIZE_MAX;
        // The loop has already reached i, so the part that moved down is measured again.
        width = Width(items, start, i + 1);
        if (start > i) width = 0;
    }
    push(start, items.size());
    return lines;
}

TextLayout::Result TextLayout::Layout(const std::vector<Run>& runs, const Box& box) const {
    Result result;
    if (!regular_) return result;
    std::vector<Item> items;
    for (size_t r = 0; r < runs.size(); ++r) {
        const Font* font = FontFor(runs[r].bold);
        unsigned previous = 0;
        for (unsigned cp : DecodeUtf8(runs[r].text)) {
            // Dropped before it becomes an item, so "\r\n" is a single break.
            if (cp == '\r') continue;
            float advance = cp == '\n' ? 0.0f : font->Advance(cp, runs[r].size);
            // Kerning goes into the advance of the item before, which shifts this glyph's pen. It
            // starts afresh after a newline and in a new run.
            if (previous && !items.empty() && items.back().run == r)
                items.back().advance += font->Kerning(previous, cp, runs[r].size);
            items.push_back({cp, r, advance});
            previous = cp == '\n' ? 0 : cp;
        }
    }
    float baseSize = runs.empty() ? 32.0f : runs.front().size;
    std::vector<Line> lines = BreakLines(items, box);

    struct LineMetrics {
        float ascent, descent, height;
    };
    std::vector<LineMetrics> metrics;
    float total = 0;
    float lastSize = baseSize;
    bool lastBold = !runs.empty() && runs.front().bold;
    for (const Line& line : lines) {
        // A line is as tall as the biggest text on it; an empty one keeps the height of the text before it.
        float size = 0;
        bool bold = false;
        for (size_t i = line.begin; i < line.end; ++i) {
            // On equal sizes the first run's weight is kept.
            if (runs[items[i].run].size > size) {
                size = runs[items[i].run].size;
                bold = runs[items[i].run].bold;
            }
        }
        if (size == 0) {
            size = lastSize;
            bold = lastBold;
        }
        lastSize = size;
        lastBold = bold;
        Font::VerticalMetrics m = FontFor(bold)->Metrics(size);
        // The baseline is set from the unscaled ascent, so extra spacing falls below a line's
        // text, the last line's too.
        float height = (m.ascent - m.descent + m.lineGap) * box.lineSpacing;
        metrics.push_back({m.ascent, m.descent, height});
        total += height;
    }
    if (box.truncate) {
        // Whole lines only: a line cut through the middle reads worse than one left out.
        float used = 0;
        size_t keep = 0;
        // Stops at the first line that does not fit. Lines of 20 in a box of 50 keep two; a box
        // too low for the first keeps none.
        while (keep < lines.size() && used + metrics[keep].height <= box.size.y + 0.5f)
            used += metrics[keep++].height;
        lines.resize(keep);
        metrics.resize(keep);
        total = used;
    }
    float top = box.size.y;
    // A block of 40 in a box of 100 starts at 70 and ends at 30. One taller than the box sticks
    // out equally at both ends.
    if (box.vertical == Vertical::Middle) top = box.size.y * 0.5f + total * 0.5f;
    if (box.vertical == Vertical::Bottom) top = total;

    float y = top;
    float widest = 0;
    for (size_t l = 0; l < lines.size(); ++l) {
        const Line& line = lines[l];
        float baseline = y - metrics[l].ascent;
        float x = 0;
        // Not clamped: a centred line of 120 in a box of 100 starts at -10.
        if (box.horizontal == Horizontal::Center) x = (box.size.x - line.width) * 0.5f;
        if (box.horizontal == Horizontal::Right) x = box.size.x - line.width;
        for (size_t i = line.begin; i < line.end; ++i) {
            const Item& item = items[i];
            const Run& run = runs[item.run];
            if (item.codepoint != ' ' && item.codepoint != '\t')
                result.glyphs.push_back({item.codepoint, {x, baseline}, run.size, run.bold, run.color});
            x += item.advance;
        }
        widest = std::max(widest, line.width);
        y -= metrics[l].height;
    }
    result.extent = {widest, total};
    result.lines = int(lines.size());
    return result;
}

}  // namespace engine
