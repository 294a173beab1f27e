#include "common/norm/gaeb90_writer.h"

#include <cstdlib>

#include "common/norm/gaeb90_format.h"
#include "common/norm/norm_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common::norm::gaeb90 {

namespace {

std::string blanks(long count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Phase text of record "00" and flag of record "01".
struct Phase {
  int digits;
  std::string_view text;
  std::string_view flag;
};
constexpr Phase kPhases[] = {{81, "81L", " "}, {83, "83L", "X"}, {84, "84 ", " "}, {86, "86L", "X"}};

const Phase& phaseOf(int digits) {
  for (const Phase& phase : kPhases) {
    if (phase.digits == digits) return phase;
  }
  return kPhases[0];
}

// A whole number zero-filled to width.
std::string digits(long long value, long width) {
  std::string text = std::to_string(value);
  const auto count = static_cast<std::size_t>(width);
  if (text.size() >= count) {
    text.resize(count);
  } else {
    text.insert(0, count - text.size(), '0');
  }
  return text;
}

// Appends text filled with blanks or cut to width characters, in one pass over it.
void appendField(std::string& out, std::string_view text, std::size_t width) {
  std::size_t end = platform::asciiPrefix(text.substr(0, width)), count = end;
  for (; count < width && end < text.size(); ++count) {
    if (static_cast<unsigned char>(text[end]) < 0x80) {
      ++end;
    } else {
      platform::decodeUtf8(text, end);
    }
  }
  out.append(text.data(), end);
  out.append(width - count, ' ');
}

std::string ordinalField(std::string_view ordinal) { return padr(ordinal, kOrdinalWidth); }

std::string sign(long long value) { return value < 0 ? "-" : " "; }

// Appends one line: kind, data cut or filled to 72 characters after indent blanks, the line number.
void appendLine(std::string& out, std::string_view kind, std::string_view data, std::uint32_t number,
                std::size_t indent = 0) {
  appendField(out, kind, kKindWidth);
  out.append(indent, ' ');
  appendField(out, data, kDataWidth - indent);
  out += digits(number, static_cast<long>(kNumberWidth));
  out += "\r\n";
}

// The lines of the records, numbered on from the number of the line written last, which is kept up to date.
class Records {
 public:
  explicit Records(std::uint32_t& lineNumber) : m_number(lineNumber) {}
  void add(std::string_view kind, std::string_view data) { appendLine(m_text, kind, data, ++m_number); }
  // One record per non-empty line of text wrapped at width, its data column after indent blanks.
  void wrapped(std::string_view kind, std::string_view text, std::size_t width, std::size_t indent = 0) {
    for (const std::string_view wrappedLine : wrappedViews(text, width)) {
      if (!wrappedLine.empty()) appendLine(m_text, kind, wrappedLine, ++m_number, indent);
    }
  }
  std::string text() { return std::move(m_text); }

 private:
  std::uint32_t& m_number;
  std::string m_text;
};

void area(Records& records, const std::string& ordinal, const std::string& name) {
  records.add(kAreaBegin, ordinalField(ordinal) + "N");
  records.wrapped(kAreaName, name, kNameWidth);
}

}  // namespace

std::string line(std::string_view kind, std::string_view data, std::uint32_t number) {
  std::string text;
  text.reserve(kLineWidth + 2);
  appendLine(text, kind, data, number);
  return text;
}

std::string ordinalMask(std::string_view outlinePattern) {
  std::string mask;
  const char symbols[] = {'1', '2', 'P'};
  for (std::size_t part = 0; part < 3 && part < outlinePattern.size(); ++part) {
    const char digit = outlinePattern[part];
    if (digit >= '0' && digit <= '9') mask.append(static_cast<std::size_t>(digit - '0'), symbols[part]);
  }
  return padr(mask, kMaskWidth, "0");
}

std::string headerLines(const gaeb::GaebHeader& header, const std::vector<std::string>& descriptionLines,
                        std::uint32_t& lineNumber) {
  std::string text;
  const auto add = [&](std::string_view kind, std::string_view data) { text += line(kind, data, ++lineNumber); };
  lineNumber = 0;
  std::vector<std::string> description;
  for (const std::string& descriptionLine : descriptionLines) {
    if (!alltrim(descriptionLine).empty()) description.push_back(rtrim(descriptionLine));
  }
  if (!description.empty()) {
    add(kTextStart, "");
    add(kTextLine, "Projekt-Beschreibung:");
    add(kTextLine, "");
    for (const std::string& descriptionLine : description) add(kTextLine, descriptionLine);
    add(kTextEnd, "");
  }
  const Phase& phase = phaseOf(header.phase);
  add(kPhase, blanks(8) + std::string(phase.text) + blanks(49) + ordinalMask(header.outlinePattern) + "90 ");
  add(kProgram, padr("QOR-Daten", 40) + left(header.date, 6) + right(header.date, 2) + blanks(21) +
                    std::string(phase.flag));
  add(kInformation, left(header.information, 60));
  add(kClient, left(header.originName, 60));
  if (header.withContractor()) {
    add(kContractor, left(header.recipientName, 60));
    add(kPriceComponents, "2Montagezeit   Material      Lohn          ");
  }
  add(kCurrency, "EUR   EURO");
  return text;
}

std::string positionLines(const Position& p, std::uint32_t& lineNumber) {
  Records records(lineNumber);
  const bool da86 = p.phase == 86;
  if (p.phase != 84) {
    if (p.previous && p.newGroup) records.add(kAreaEnd, p.previousChapterPart + p.previousGroupPart);
    if (p.previous && p.newChapter) records.add(kAreaEnd, p.previousChapterPart);
    if (p.newChapter) area(records, p.chapterPart, p.chapterName);
    if (p.newGroup) area(records, p.chapterPart + p.groupPart, p.groupName);
  }
  records.add(kPosition, ordinalField(p.ordinal) + "NNN" + blanks(4) + (da86 ? "X" : " ") + blanks(4) +
                             digits(p.quantity, 11) + padr(left(p.unit, 4), 4) +
                             (da86 ? blanks(5) + "2" + padr(p.number, 17) : std::string()));
  if (p.phase != 81) {
    records.add(kPrices, ordinalField(p.ordinal) + sign(p.unitPrice) + digits(std::llabs(p.unitPrice), 10) + " " +
                             sign(p.total) + digits(std::llabs(p.total), 12));
  }
  if (da86) records.add(kPriceParts, digits(p.time, 10) + digits(p.material, 10) + digits(p.wage, 10));
  if (p.phase != 84) {
    if (p.shortFromInfo) {
      records.add(kShortText, left(p.shortText, kShortTextWidth));
    } else {
      records.wrapped(kShortText, strtran(strtran(p.shortText, "\r", ""), "\n", " "), kShortTextWidth);
    }
  }
  records.wrapped(kLongText, p.longText, kLongTextWidth, 3);
  if (da86) records.add(kPositionEnd, p.ordinal);
  return records.text();
}

std::string closingLines(int phase, std::string_view lastGroup, std::string_view lastChapter, double vat,
                         std::uint32_t rows, std::uint32_t& lineNumber) {
  Records records(lineNumber);
  if (phase != 84 && !lastChapter.empty()) {
    records.add(kAreaEnd, lastGroup);
    records.add(kAreaEnd, lastChapter);
  }
  records.add(kFileEnd, blanks(19) + digits(static_cast<long long>(round(vat * 100, 0)), 4) + blanks(44) +
                            digits(rows, 5));
  return records.text();
}

}  // namespace common::norm::gaeb90
