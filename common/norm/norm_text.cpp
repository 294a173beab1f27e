#include "common/norm/norm_text.h"

#include "platform/utf8.h"

namespace common::norm {

namespace {

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A line of the text without its CR LF, as a view into the text.
struct LineView {
  std::string_view text;
  bool lineBreak;
};

// The byte offset count characters after the character that begins at from, or the end of the line. A
// character is a byte and the continuation bytes after it; runs of ASCII are counted a word at a time.
std::size_t advance(std::string_view line, std::size_t from, std::size_t count) {
  std::size_t at = from;
  for (std::size_t n = 0; n < count && at < line.size();) {
    const std::size_t ascii = platform::asciiPrefix(line.substr(at, count - n));
    at += ascii;
    n += ascii;
    if (ascii == 0) {
      ++at;
      ++n;
    }
    while (at < line.size() && isContinuation(line[at])) ++at;
  }
  return at;
}

// A blank is one byte that is never part of another character: the break is sought on the bytes.
void wrapLine(std::string_view line, std::size_t width, bool lineBreak, std::vector<LineView>& lines) {
  std::size_t first = 0;
  while (true) {
    const std::size_t cut = width == 0 ? line.size() : advance(line, first, width);
    if (cut == line.size()) {
      lines.push_back({line.substr(first), lineBreak});
      return;
    }
    // The last blank at or before the first character past the width ends the part that fits.
    std::size_t end = cut;
    while (end > first && line[end] != ' ') --end;
    std::size_t next;
    if (end == first) {
      end = cut;  // one word longer than the width
      next = cut;
    } else {
      next = end;
      while (end > first && line[end - 1] == ' ') --end;
    }
    while (next < line.size() && line[next] == ' ') ++next;
    lines.push_back({line.substr(first, end - first), false});
    if (next == line.size()) {
      lines.back().lineBreak = lineBreak;
      return;
    }
    first = next;
  }
}

std::vector<LineView> lineViews(std::string_view text, std::size_t width) {
  std::vector<LineView> lines;
  std::size_t begin = 0;
  while (true) {
    const std::size_t end = text.find("\r\n", begin);
    if (end == std::string_view::npos) {
      wrapLine(text.substr(begin), width, false, lines);
      return lines;
    }
    wrapLine(text.substr(begin, end - begin), width, true, lines);
    begin = end + 2;
  }
}

}  // namespace

std::vector<MemoLine> memoLines(std::string_view text, std::size_t width) {
  std::vector<MemoLine> lines;
  for (const LineView& line : lineViews(text, width)) lines.push_back({std::string(line.text), line.lineBreak});
  return lines;
}

std::vector<std::string_view> wrappedViews(std::string_view text, std::size_t width) {
  std::vector<std::string_view> lines;
  for (const LineView& line : lineViews(text, width)) {
    const std::size_t last = line.text.find_last_not_of(' ');
    lines.push_back(last == std::string_view::npos ? std::string_view() : line.text.substr(0, last + 1));
  }
  return lines;
}

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width, std::string_view emptyLine) {
  std::vector<std::string> lines;
  for (const std::string_view line : wrappedViews(text, width)) lines.emplace_back(line.empty() ? emptyLine : line);
  return lines;
}

}  // namespace common::norm
