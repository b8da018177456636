/*
 * Hands out places for rectangles on a growing list of pages. Place turns the asked size into an
 * aligned cell with its margin, then asks each page first for a freed cell of that size and next
 * for room on its skyline, opening a page when the existing ones have neither. SlotOf strips the
 * margin for the caller, and Free adds it back to return the cell to its page.
 */
#include "platform/sdl/AtlasPacker.h"

#include <algorithm>

namespace engine {

namespace {

// For a positive step: 13 by 8 gives 20 / 8 * 8 = 16, while 16 stays 16.
int RoundUp(int value, int step) {
    return (value + step - 1) / step * step;
}

}  // namespace

AtlasPacker::AtlasPacker(Options options) : options_(options) {
    // The alignment is settled first, because the other values are rounded to it and it must not
    // be zero as a divisor.
    options_.alignment = std::max(options_.alignment, 1);
    options_.padding = RoundUp(std::max(options_.padding, 0), options_.alignment);
    options_.width = RoundUp(std::max(options_.width, options_.alignment), options_.alignment);
    options_.heightStep = RoundUp(std::max(options_.heightStep, options_.alignment), options_.alignment);
    options_.tallest = std::max(RoundUp(options_.tallest, options_.heightStep), options_.heightStep);
}

std::optional<AtlasPacker::Slot> AtlasPacker::Place(int width, int height) {
    if (width <= 0 || height <= 0) return std::nullopt;
    // With the default options a 20 by 10 rectangle takes a cell of 24 + 16 = 40 by 16 + 16 = 32.
    const int cellWidth = RoundUp(width, options_.alignment) + 2 * options_.padding;
    const int cellHeight = RoundUp(height, options_.alignment) + 2 * options_.padding;
    if (cellWidth > options_.width || cellHeight > options_.tallest) return std::nullopt;
    // Earlier pages first, each as tall as it may grow before the next opens: fewer pages mean fewer
    // breaks in the batch.
    for (size_t i = 0;; ++i) {
        if (i == pages_.size()) {
            if (int(pages_.size()) >= options_.maxPages) return std::nullopt;
            pages_.push_back(Page{0, std::vector<int>(size_t(options_.width / options_.alignment), 0), {}});
        }
        Page& page = pages_[i];
        if (auto cell = Reuse(page, cellWidth, cellHeight)) return SlotOf(int(i), *cell, width, height);
        if (auto cell = Settle(page, cellWidth, cellHeight)) {
            const size_t first = size_t(cell->x / options_.alignment);
            std::fill_n(page.skyline.begin() + long(first), cellWidth / options_.alignment,
                        cell->y + cellHeight);
            page.height = std::max(page.height, RoundUp(cell->y + cellHeight, options_.heightStep));
            return SlotOf(int(i), *cell, width, height);
        }
    }
}

std::optional<AtlasPacker::Cell> AtlasPacker::Reuse(Page& page, int width, int height) {
    // Sizes are compared as cells, so a 20 by 10 rectangle can take over the room of a 24 by 16
    // one.
    auto it = std::find_if(page.freed.begin(), page.freed.end(),
                           [&](const Cell& c) { return c.width == width && c.height == height; });
    if (it == page.freed.end()) return std::nullopt;
    const Cell cell = *it;
    page.freed.erase(it);
    return cell;
}

std::optional<AtlasPacker::Cell> AtlasPacker::Settle(Page& page, int width, int height) const {
    // The lowest spot, leftmost among equals.
    const size_t columns = size_t(width / options_.alignment);
    std::optional<Cell> best;
    for (size_t first = 0; first + columns <= page.skyline.size(); ++first) {
        const int y = *std::max_element(page.skyline.begin() + long(first),
                                        page.skyline.begin() + long(first + columns));
        // The strict comparison keeps the leftmost spot. With alignment 8 and a skyline of 16, 0,
        // 0, 8, a cell 16 wide lands at x 8, y 0.
        if (y + height <= options_.tallest && (!best || y < best->y))
            best = Cell{int(first) * options_.alignment, y, width, height};
    }
    return best;
}

AtlasPacker::Slot AtlasPacker::SlotOf(int page, const Cell& cell, int width, int height) const {
    return Slot{page, cell.x + options_.padding, cell.y + options_.padding, width, height};
}

// Each slot may be freed once only: a second call would list its cell twice and give two later
// rectangles the same room.
void AtlasPacker::Free(const Slot& slot) {
    if (slot.page < 0 || slot.page >= int(pages_.size())) return;
    const int width = RoundUp(slot.width, options_.alignment) + 2 * options_.padding;
    const int height = RoundUp(slot.height, options_.alignment) + 2 * options_.padding;
    pages_[size_t(slot.page)].freed.push_back(
        Cell{slot.x - options_.padding, slot.y - options_.padding, width, height});
}

}  // namespace engine
