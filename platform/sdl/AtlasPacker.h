#pragma once

#include <optional>
#include <vector>

namespace engine {

// Where rectangles go on a few pages of one width: each lands as low as it can on the skyline of
// those placed before it, and a page grows taller a step at a time, so it holds little more than
// its pictures; past the tallest height a new page opens. Every rectangle gets a margin of its own
// round it and lands on a multiple of the alignment, so each mipmap level down to the one the
// alignment allows still has whole texels of margin. Knows nothing of pixels or GL.
class AtlasPacker {
  public:
    struct Options {
        int width = 512;
        int heightStep = 128;
        int tallest = 2048;
        int maxPages = 4;
        int padding = 8;
        int alignment = 8;
    };
    // The rectangle's own texels, inside its margin.
    struct Slot {
        int page = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Slot&) const = default;
    };

    explicit AtlasPacker(Options options);

    // Nothing when it is larger than a page can hold or every page is full.
    std::optional<Slot> Place(int width, int height);
    // The slot's room goes to the next rectangle of the same size.
    void Free(const Slot& slot);

    int pageCount() const { return int(pages_.size()); }
    int width() const { return options_.width; }
    int height(int page) const { return pages_[size_t(page)].height; }
    const Options& options() const { return options_; }

  private:
    struct Cell {
        int x = 0, y = 0, width = 0, height = 0;
    };
    struct Page {
        int height = 0;
        std::vector<int> skyline;  // the lowest free row of each column of `alignment` texels
        std::vector<Cell> freed;
    };

    static std::optional<Cell> Reuse(Page& page, int width, int height);
    std::optional<Cell> Settle(Page& page, int width, int height) const;
    Slot SlotOf(int page, const Cell& cell, int width, int height) const;

    Options options_;
    std::vector<Page> pages_;
};

}  // namespace engine
