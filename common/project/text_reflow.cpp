/*
 * Flows a text into one paragraph and, if a width is given, breaks it again. TEXTFORM converts to
 * a single-byte code page first, so that positions and widths count characters, and converts back
 * at the end. In between, flowed splits the text into lines of up to 40 characters, joins them
 * with blanks or at hyphens, and rewrapped cuts the result to the requested width.
 */
#include "common/project/text_reflow.h"

#include <vector>

#include "platform/codepage.h"

namespace common::project {
namespace {

using platform::CodePage;

constexpr std::size_t kMemoWidth = 40;
constexpr std::string_view kCrLf = "\r\n";

// Removes blanks alone; line breaks at the end stay.
void trimRight(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// The lines of a memo-line split with word wrap at kMemoWidth characters (single-byte text).
std::vector<std::string_view> memoLines(std::string_view text) {
  // The lines are views into text and hold as long as its buffer does.
  std::vector<std::string_view> lines;
  std::size_t s = 0;
  while (s < text.size()) {
    const std::size_t hard = text.find(kCrLf, s);
    // A line break within reach ends the line before any word wrap is tried; two breaks in a row
    // give an empty line.
    if (hard != std::string_view::npos && hard - s <= kMemoWidth) {
      lines.push_back(text.substr(s, hard - s));
      s = hard + kCrLf.size();
      continue;
    }
    if (text.size() - s <= kMemoWidth) {
      lines.push_back(text.substr(s));
      break;
    }
    // A blank right after the 40th character still ends a line of whole words.
    const std::size_t blank = text.substr(s, kMemoWidth + 1).rfind(' ');
    // A blank at the very start would give an empty line, so it counts as no blank and the line is
    // cut hard.
    if (blank == std::string_view::npos || blank == 0) {
      lines.push_back(text.substr(s, kMemoWidth));
      s += kMemoWidth;
    } else {
      lines.push_back(text.substr(s, blank));
      s += blank + 1;
    }
  }
  return lines;
}

std::string flowed(std::string_view text) {
  std::string result;
  for (std::string_view line : memoLines(text)) {
    std::string part(line);
    trimRight(part);
    // A hyphen at a line end is dropped and no blank is added: "Kabel-" and "kanal" become
    // "Kabelkanal".
    if (!part.empty() && part.back() == '-') {
      part.pop_back();
      result += part;
    } else {
      result += part;
      result += ' ';
    }
  }
  // One blank is erased and the search resumes at the same place, so longer runs also shrink to a
  // single blank.
  for (std::size_t at = result.find("  "); at != std::string::npos; at = result.find("  ", at)) result.erase(at, 1);
  for (std::size_t at = result.find(kCrLf); at != std::string::npos; at = result.find(kCrLf, at))
    result.replace(at, kCrLf.size(), " ");
  trimRight(result);
  return result;
}

// width must be above 0, otherwise nothing would be taken off text and the loop would not end;
// TEXTFORM sees to that.
std::string rewrapped(std::string_view text, std::size_t width, bool lineFeedOnly) {
  std::string result;
  while (!text.empty()) {
    const std::string_view piece = text.substr(0, width);
    // A blank is looked for in full pieces; a shorter rest stays whole. At width 10, "Kabel NYM-J
    // 3x" gives "Kabel" and "NYM-J 3x".
    const std::size_t blank = piece.size() == width ? piece.rfind(' ') : std::string_view::npos;
    if (blank != std::string_view::npos) {
      result.append(piece.substr(0, blank)).append(lineFeedOnly ? "\n" : kCrLf);
      text.remove_prefix(blank + 1);
    } else {
      result.append(piece).append(kCrLf);
      text.remove_prefix(piece.size());
    }
  }
  return result;
}

}  // namespace

std::string TEXTFORM(std::string_view text, int width, bool lineFeedOnly) {
  std::string t = flowed(platform::fromUtf8(text, CodePage::Windows1252));
  if (width > 0) t = rewrapped(t, static_cast<std::size_t>(width), lineFeedOnly);
  trimRight(t);
  if (width <= 0 && !t.empty()) t += kCrLf;
  return platform::toUtf8(t, CodePage::Windows1252);
}

}  // namespace common::project
