/*
 * Turns a text into T records in two stages: TEXT2000 first cleans the whole text, then sends it
 * down one of three routes, wrapped lines, a single record or running text. The routes share
 * textRecord, which sets the four fields in their fixed order. A record's break switch tells what
 * follows its line, so both multi-line routes look one line ahead before they emit a record.
 */
#include "common/norm/norm2000_text.h"

#include <string>

#include "common/domain/text_markup.h"
#include "common/norm/norm_text.h"
#include "common/norm/zvehnorm2000_format.h"
#include "common/strings/string_utils.h"
#include "common/strings/text.h"

namespace common::norm {

namespace {

namespace sw = zvehnorm2000::text;

constexpr std::string_view kCrLf = "\r\n";

FieldList textRecord(std::string_view kind, std::string line, char breakSwitch) {
  return {std::string("T"), std::string(kind), std::move(line), std::string(1, breakSwitch)};
}

std::vector<FieldList> wrapped(const std::string& text, std::string_view kind, std::size_t width) {
  std::vector<MemoLine> lines = memoLines(text, width);
  std::vector<FieldList> records;
  // An empty line is marked on the line before it and then skipped: "a", an empty line and "b"
  // give "a" with the paragraph switch and "b" with the end switch.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const bool last = i + 1 == lines.size();
    char breakSwitch = last ? sw::kEnd : lines[i].lineBreak ? sw::kLineBreak : sw::kJoin;
    if (!last && rtrim(lines[i + 1].text).empty()) {
      lines[i + 1].text.clear();
      breakSwitch = sw::kParagraph;
    }
    if (lines[i].text.empty()) continue;
    std::string line = rtrim(lines[i].text);
    // The wrap dropped the blanks at the break, so one goes back to keep the words apart when a
    // reader joins the lines.
    if (breakSwitch == sw::kJoin && len(line) < width) line += ' ';
    records.push_back(textRecord(kind, std::move(line), breakSwitch));
  }
  return records;
}

bool blank(std::string_view text) { return alltrimView(text).empty(); }

std::vector<FieldList> runningText(const std::string& text, std::string_view kind) {
  std::vector<FieldList> records;
  std::size_t i = 0;
  while (true) {
    const std::size_t end = text.find(kCrLf, i);
    if (end == std::string::npos) break;
    const std::string_view segment = std::string_view(text).substr(i, end - i);
    i = end + kCrLf.size();
    char breakSwitch = sw::kLineBreak;
    const std::size_t next = text.find(kCrLf, i);
    if (next != std::string::npos && blank(std::string_view(text).substr(i, next - i))) {
      breakSwitch = sw::kParagraph;
      // This points at the CR LF that ends the blank line, so the next pass sees an empty segment,
      // drops it and can still check for further blank lines.
      i = next;
    }
    if (!blank(segment)) records.push_back(textRecord(kind, rtrim(segment), breakSwitch));
  }
  const std::string rest = text.substr(i);
  if (!rest.empty()) records.push_back(textRecord(kind, rtrim(rest), sw::kEnd));
  return records;
}

}  // namespace

std::vector<FieldList> TEXT2000(std::string_view text, bool wrap, std::string_view textKind, bool longLines,
                                bool hints, bool keepMarkup) {
  std::string prepared = DELTAGS(alltrim(text), hints, HintPrefix::EveryBlock, keepMarkup);
  // A ";" inside the text would read as a field separator. A CR LF left at the end would give the
  // last line the paragraph switch instead of the end switch.
  prepared = CHARDELRIGHT(kCrLf, strtran(prepared, ";", ","));
  if (prepared.empty()) return {};
  if (wrap) return wrapped(prepared, textKind, longLines ? kLongLineWidth : kShortLineWidth);
  if (prepared.find(kCrLf) == std::string::npos) return {textRecord(textKind, rtrim(prepared), sw::kEnd)};
  return runningText(prepared, textKind);
}

}  // namespace common::norm
