/*
 * Cleans up, re-wraps and inspects texts. The functions turn their UTF-8 input into Windows-1252,
 * where one character is one byte, so widths, positions and character codes are plain byte counts,
 * and give text results back in UTF-8. The clean-up functions are chains of replacements whose
 * order matters, because one step creates what a later one has to remove. The display functions
 * only insert marker characters, which a further function takes out again.
 */
#include "common/texts/text_form.h"

#include <algorithm>

#include "platform/codepage.h"

namespace common::texts {
namespace {

using platform::CodePage;

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr const char* kCrLf = "\r\n";
constexpr char kDel = '\x7f';
constexpr char kGuillemet = '\xbb';  // "»" in Windows-1252
constexpr std::string_view kBreakCharacters = ",.!/:+-? ";

std::string ansi(std::string_view utf8) { return platform::fromUtf8(utf8, CodePage::Windows1252); }
std::string utf8(std::string_view bytes) { return platform::toUtf8(bytes, CodePage::Windows1252); }

// Every occurrence of from replaced by to, left to right.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on behind each match, so one pass of "two blanks to one" over three blanks
  // still leaves two; replaceWhileFound repeats the pass for that reason. from must not be empty,
  // or start would never move on.
  std::string result;
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    result.append(text, start, at - start).append(to);
    start = at + from.size();
  }
  result.append(text, start);
  text = std::move(result);
}

// As long as from occurs, every occurrence is replaced by to.
void replaceWhileFound(std::string& text, std::string_view from, std::string_view to) {
  while (text.find(from) != std::string::npos) replaceAll(text, from, to);
}

void trimRight(std::string& text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
}

// Needs a width above 0; with 0 nothing would be cut off and the loop would not end. At width 10
// "Rohr, 20 mm lang" first gives the piece "Rohr, 20 m"; its last break character is the blank at
// index 8, so the lines are "Rohr, 20 " and "mm lang".
std::string rewrapAnsi(const std::string& text, int width) {
  const std::size_t w = static_cast<std::size_t>(width);
  std::string result;
  std::string_view rest = text;
  while (!rest.empty()) {
    const std::string_view piece = rest.substr(0, w);
    std::size_t cut = piece.size();
    if (piece.size() == w) {
      const std::size_t at = piece.find_last_of(kBreakCharacters);
      if (at != std::string_view::npos) cut = at + 1;
    }
    result.append(piece.substr(0, cut)).append(kCrLf);
    rest.remove_prefix(cut);
  }
  return result;
}

// Without the cast, characters from 128 up would be negative where char is signed and count as
// control characters.
bool isControl(char c) { return static_cast<unsigned char>(c) < 32 && c != kCr && c != kLf; }

}  // namespace

std::string rewrap(std::string_view text, int width) {
  if (width <= 0) return std::string(text);
  return utf8(rewrapAnsi(ansi(text), width));
}

std::string TEXTFORM(std::string_view text, const TextFormOptions& options) {
  std::string t = ansi(text);
  // Hyphens and blanks at a line end are recognised by the CR LF behind them, so both steps must
  // run before the breaks become blanks.
  if (options.hyphens) replaceWhileFound(t, "-\r\n", kCrLf);
  if (options.blankAtLineEnd) replaceWhileFound(t, " \r\n", kCrLf);
  if (options.lineBreaks) {
    replaceAll(t, kCrLf, options.commaForBreak ? ", " : " ");
    trimRight(t);
  }
  // Runs after the line breaks, because a break beside a blank has just become a double blank.
  if (options.doubleBlanks) replaceWhileFound(t, "  ", " ");
  if (options.rewrap && options.width > 0) t = rewrapAnsi(t, options.width);
  // Has to follow the re-wrap, which ends its last line with CR LF too. The trimRight below then
  // removes the blanks that stood before that break.
  if (options.breakAtEnd) {
    while (t.size() >= 2 && t.compare(t.size() - 2, 2, kCrLf) == 0) t.resize(t.size() - 2);
  }
  trimRight(t);
  return utf8(t);
}

std::string TEXTFORM(std::string_view text, const ReplaceFormOptions& options) {
  std::string t = ansi(text);
  if (!options.keepLineBreaks) {
    replaceAll(t, kCrLf, " ");
    trimRight(t);
  }
  replaceWhileFound(t, "  ", " ");
  if (options.width > 0) {
    // The re-wrap starts from flowing text, so the breaks go here even with keepLineBreaks on.
    replaceAll(t, kCrLf, " ");
    trimRight(t);
    t = rewrapAnsi(t, options.width);
  }
  trimRight(t);
  return utf8(t);
}

std::string PRUEFCRLF(Prompter& owner, std::string_view text, bool blankAtLineEnd, bool breakAtEnd) {
  std::string t = ansi(text);
  // One empty line disappears in two of these passes: "A\r\n\r\nB" becomes "A\r\n\nB" through
  // "\r\n\r" and then "A\r\nB" through "\r\n\n".
  for (const char* stray : {"\r\r\n", "\r\n\r", "\r\n\n", "\n\r\n", "\n\n\r"}) replaceAll(t, stray, kCrLf);
  // Every bare CR or LF, the last character too, becomes CR LF.
  std::string paired;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == kCr) {
      paired += kCrLf;
      // The LF of a complete pair is skipped, otherwise it would produce a second line break.
      if (i + 1 < t.size() && t[i + 1] == kLf) ++i;
    } else if (c == kLf) {
      paired += kCrLf;
    } else {
      paired += c;
    }
  }
  t = std::move(paired);
  if (blankAtLineEnd) replaceWhileFound(t, " \r\n", kCrLf);
  // Tabulators are control characters themselves, so they must be replaced before the erase below
  // deletes them.
  if (t.find('\t') != std::string::npos) {
    replaceAll(t, "\t", "        ");
    owner.information("Hinweis",
                      "Der Text enthielt Tabulatoren. Sie wurden je gegen 8 Leerzeichen getauscht.\r\n"
                      "Prüfen Sie erneut die Textformatierung.");
  }
  if (t.find(';') != std::string::npos) {
    replaceAll(t, ";", "/");
    owner.information("Hinweis", "Der Text enthielt ein Semikolon. Es wurde gegen ein / getauscht.");
  }
  t.erase(std::remove_if(t.begin(), t.end(), isControl), t.end());
  // Removes one break at most, where TEXTFORM removes all at the end.
  if (breakAtEnd && t.size() >= 2 && t.compare(t.size() - 2, 2, kCrLf) == 0) t.resize(t.size() - 2);
  return utf8(t);
}

LongestWord longestWord(std::string_view text) {
  const std::string t = ansi(text);
  LongestWord longest;
  std::size_t s = 0;
  while (s < t.size()) {
    std::size_t end = t.find(' ', s);
    std::size_t next = end == std::string::npos ? t.size() : end + 1;
    if (end == std::string::npos) end = t.size();
    // A line break ends the word too; the next one begins after it.
    const std::size_t lineBreak = t.find(kCrLf, s);
    if (lineBreak != std::string::npos && lineBreak < end) {
      end = lineBreak;
      next = lineBreak + 2;
    }
    const int length = static_cast<int>(end - s);
    // Only a longer word replaces the found one, so the first of equal length wins, and the empty
    // words between adjacent blanks never count. "20 m\r\nRohr" gives length 4, start 6.
    if (length > longest.length) longest = {length, static_cast<int>(s)};
    s = next;
  }
  return longest;
}

std::string showControlCharacters(std::string_view text) {
  const std::string t = ansi(text);
  std::string marked;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == kCr) marked += '|';
    // The character before an LF (the CR of a pair) gets character 127 before it.
    if (i + 1 < t.size() && t[i + 1] == kLf) marked += kDel;
    // CR and LF are no control characters here, so "A\r\nB" becomes "A", "|", character 127, CR,
    // LF, "B" without a "»".
    if (isControl(c)) marked += kGuillemet;
    marked += c;
  }
  return utf8(marked);
}

std::string showNonAscii(std::string_view text) {
  static const std::string kPassed = ansi("äÄüÜöÖß");
  const std::string t = ansi(text);
  std::string marked;
  for (const char c : t) {
    const unsigned char code = static_cast<unsigned char>(c);
    if (code >= 127 && kPassed.find(c) == std::string::npos) marked += kGuillemet;
    marked += c;
  }
  return utf8(marked);
}

std::string removeDisplayMarkers(std::string_view text) {
  std::string t = ansi(text);
  // Markers are recognised by their character alone, so a "|" or "»" that belongs to the text is
  // removed as well.
  t.erase(std::remove_if(t.begin(), t.end(), [](char c) { return c == '|' || c == kDel || c == kGuillemet; }),
          t.end());
  return utf8(t);
}

}  // namespace common::texts
