#include "common/norm/norm_text.h"

#include "common/strings/text.h"

namespace common::norm {

namespace {

// Byte offsets of the characters of one line, plus its end.
std::vector<std::size_t> characterStarts(std::string_view line) {
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80) starts.push_back(i);
  }
  starts.push_back(line.size());
  return starts;
}

void wrapLine(std::string_view line, std::size_t width, bool lineBreak, std::vector<MemoLine>& lines) {
  const std::vector<std::size_t> starts = characterStarts(line);
  const std::size_t count = starts.size() - 1;
  auto at = [&](std::size_t i) { return line[starts[i]]; };
  std::size_t first = 0;
  while (true) {
    if (width == 0 || count - first <= width) {
      lines.push_back({std::string(line.substr(starts[first])), lineBreak});
      return;
    }
    // The last blank at or before first + width ends the part that fits.
    std::size_t cut = first + width;
    std::size_t end = cut;
    while (end > first && at(end) != ' ') --end;
    std::size_t next;
    if (end == first) {
      end = cut;  // one word longer than the width
      next = cut;
    } else {
      next = end;
      while (end > first && at(end - 1) == ' ') --end;
    }
    while (next < count && at(next) == ' ') ++next;
    lines.push_back({std::string(line.substr(starts[first], starts[end] - starts[first])), false});
    if (next == count) {
      lines.back().lineBreak = lineBreak;
      return;
    }
    first = next;
  }
}

}  // namespace

std::vector<MemoLine> memoLines(std::string_view text, std::size_t width) {
  std::vector<MemoLine> lines;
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

std::vector<std::string> wrappedLines(std::string_view text, std::size_t width, std::string_view emptyLine) {
  std::vector<std::string> lines;
  for (const MemoLine& line : memoLines(text, width)) {
    std::string trimmed = rtrim(line.text);
    lines.push_back(trimmed.empty() ? std::string(emptyLine) : std::move(trimmed));
  }
  return lines;
}

}  // namespace common::norm
