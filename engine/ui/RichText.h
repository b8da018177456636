#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

// The small markup our texts use:
//   <color=#rrggbb> <color=#rrggbbaa> <color=red> … </color>   text colour (a quoted value is fine)
//   <size=N> … </size>                                         font size in canvas units
//   <b> … </b>                                                 bold
// Tag names are case-insensitive and tags nest. Anything that is not a well-formed tag, including a
// closing tag that does not close the innermost open one, stays in the text literally, so a stray
// "<3" or a typo shows up on screen instead of eating text. A tag left open runs to the end.
class RichText {
  public:
    // Runs in reading order, adjacent runs of one style merged; empty runs are dropped.
    static std::vector<TextRun> Parse(std::string_view source, const TextRun& base);
    // The text as it reads, without the tags.
    static std::string Strip(std::string_view source);
};

}  // namespace engine
