// The memo-style wrap of the norm writers' texts: a text of CR LF separated lines broken into lines of at
// most a width of characters, as a memo editor shows it. UTF-8; widths count characters. Pure; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace common::norm {

struct MemoLine {
  std::string text;        // without the blanks at a wrap and without CR LF
  bool lineBreak = false;  // a CR LF of the text ends this line (false for a wrap and for the last line)
};

// Every CR LF ends a line (an empty line gives an empty MemoLine); a longer line is broken after the last
// word that fits in width characters, the blanks at the break dropped; a word longer than width is cut at
// width characters. A text ending in CR LF ends in an empty line; "" gives one empty line. Tabs count as
// one character. width 0 gives the text's own lines.
std::vector<MemoLine> memoLines(std::string_view text, std::size_t width);

// memoLines as plain lines, each without its trailing blanks; an empty line becomes emptyLine.
std::vector<std::string> wrappedLines(std::string_view text, std::size_t width, std::string_view emptyLine = "");
// The lines of wrappedLines as views into text; an empty line stays empty.
std::vector<std::string_view> wrappedViews(std::string_view text, std::size_t width);

}  // namespace common::norm
