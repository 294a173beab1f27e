#include "common/norm/gaeb90_writer.h"

#include <cstdlib>

#include "common/norm/gaeb90_format.h"
#include "common/norm/norm_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"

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
std::string digits(long long value, long width) { return padl(std::to_string(value), width, "0"); }

std::string ordinalField(std::string_view ordinal) { return padr(ordinal, kOrdinalWidth); }

std::string sign(long long value) { return value < 0 ? "-" : " "; }

// The lines of a record kind, numbered on.
class Records {
 public:
  explicit Records(std::uint32_t lastNumber) : m_number(lastNumber) {}
  void add(std::string_view kind, std::string_view data) { m_lines.push_back(line(kind, data, ++m_number)); }
  // One record per non-empty line of text wrapped at width, its data column after indent blanks.
  void wrapped(std::string_view kind, std::string_view text, std::size_t width, long indent = 0) {
    for (const std::string& wrappedLine : wrappedLines(text, width)) {
      if (!wrappedLine.empty()) add(kind, blanks(indent) + wrappedLine);
    }
  }
  std::vector<std::string> lines() { return std::move(m_lines); }

 private:
  std::uint32_t m_number;
  std::vector<std::string> m_lines;
};

void area(Records& records, const std::string& ordinal, const std::string& name) {
  records.add(kAreaBegin, ordinalField(ordinal) + "N");
  records.wrapped(kAreaName, name, kNameWidth);
}

}  // namespace

std::string line(std::string_view kind, std::string_view data, std::uint32_t number) {
  return padr(kind, kKindWidth) + padr(data, kDataWidth) + padl(std::to_string(number), kNumberWidth, "0") + "\r\n";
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

std::vector<std::string> positionLines(const Position& p, std::uint32_t lastNumber) {
  Records records(lastNumber);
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
  return records.lines();
}

std::vector<std::string> closingLines(int phase, std::string_view lastGroup, std::string_view lastChapter,
                                      double vat, std::uint32_t rows, std::uint32_t lastNumber) {
  Records records(lastNumber);
  if (phase != 84 && !lastChapter.empty()) {
    records.add(kAreaEnd, lastGroup);
    records.add(kAreaEnd, lastChapter);
  }
  records.add(kFileEnd, blanks(19) + digits(static_cast<long long>(round(vat * 100, 0)), 4) + blanks(44) +
                            digits(rows, 5));
  return records.lines();
}

}  // namespace common::norm::gaeb90
