/*
 * Writes GAEB 90 records as fixed-column lines, with widths counted in characters rather than
 * bytes because the text is UTF-8. One lineNumber runs through the whole file: headerLines sets it
 * to 0, then positionLines for each position and closingLines count on from it, so the calls have
 * to be made in that order. Records and its Columns buffer put together the data of a record, and
 * appendLine turns every record into a finished line by filling or cutting the data and adding the
 * number and CR LF.
 */
#include "common/norm/gaeb90_writer.h"

#include <cstdlib>
#include <cstring>

#include "common/norm/gaeb90_format.h"
#include "common/norm/norm_text.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "platform/utf8.h"

namespace common::norm::gaeb90 {

namespace {

// count must not be negative, since the cast would turn it into a huge length.
std::string blanks(long count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Phase text of record "00" and flag of record "01".
struct Phase {
  int digits;
  // Always three characters, hence the blank in "84 ", so that the columns after it in record "00"
  // keep their place.
  std::string_view text;
  std::string_view flag;
};
constexpr Phase kPhases[] = {{81, "81L", " "}, {83, "83L", "X"}, {84, "84 ", " "}, {86, "86L", "X"}};

const Phase& phaseOf(int digits) {
  for (const Phase& phase : kPhases) {
    if (phase.digits == digits) return phase;
  }
  // An unknown phase is written like 81.
  return kPhases[0];
}

// A whole number zero-filled to width characters at out, or its first width characters when it is longer.
void writeDigits(char* out, long long value, std::size_t width) {
  char buffer[24];
  char* const end = buffer + sizeof buffer;
  char* first = end;
  // Negating as unsigned also works for the smallest long long, whose positive value does not fit
  // the signed type.
  auto magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  do {
    *--first = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--first = '-';
  const auto length = static_cast<std::size_t>(end - first);
  // The zeros go before the sign: -5 in width 4 gives "00-5". A longer value loses its last
  // digits: 12345 in width 4 gives "1234".
  const std::size_t zeros = length < width ? width - length : 0;
  std::memset(out, '0', zeros);
  std::memcpy(out + zeros, first, width - zeros);
}

std::string digits(long long value, long width) {
  std::string text(static_cast<std::size_t>(width), '0');
  writeDigits(text.data(), value, text.size());
  return text;
}

// The bytes of text filled with blanks or cut to width characters: the bytes taken and the blanks after them.
struct FieldBytes {
  std::size_t bytes, blanks;
};
FieldBytes fieldBytes(std::string_view text, std::size_t width) {
  std::size_t end = 0, count = 0;
  while (count < width && end < text.size()) {
    // An ASCII run counts one character per byte and is limited to the width still left. Any other
    // character is decoded singly and counts as one, whatever its bytes: "Tür" in width 5 takes 4
    // bytes and 2 blanks.
    const std::size_t ascii = platform::asciiPrefix(text.substr(end, width - count));
    end += ascii;
    count += ascii;
    if (ascii == 0) {
      platform::decodeUtf8(text, end);
      ++count;
    }
  }
  return {end, width - count};
}

void appendField(std::string& out, std::string_view text, std::size_t width) {
  const FieldBytes field = fieldBytes(text, width);
  out.append(text.data(), field.bytes);
  out.append(field.blanks, ' ');
}

// Appends one line: kind, data cut or filled to 72 characters after indent blanks, the line number.
void appendLine(std::string& out, std::string_view kind, std::string_view data, std::uint32_t number,
                std::size_t indent = 0) {
  // indent must not exceed the 72 data characters, or the unsigned subtraction wraps around.
  const FieldBytes kindField = fieldBytes(kind, kKindWidth), dataField = fieldBytes(data, kDataWidth - indent);
  const std::size_t at = out.size();
  // The new bytes are all blanks, so the filling needs no writing of its own; only the pointer
  // moves over it.
  out.resize(at + kindField.bytes + kindField.blanks + indent + dataField.bytes + dataField.blanks + kNumberWidth +
                 2,
             ' ');
  char* p = out.data() + at;
  // An empty view may have a null pointer, which memcpy must not be given even for 0 bytes.
  if (kindField.bytes > 0) std::memcpy(p, kind.data(), kindField.bytes);
  p += kindField.bytes + kindField.blanks + indent;
  if (dataField.bytes > 0) std::memcpy(p, data.data(), dataField.bytes);
  p += dataField.bytes + dataField.blanks;
  writeDigits(p, number, kNumberWidth);
  std::memcpy(p + kNumberWidth, "\r\n", 2);
}

// The data columns of a record built left to right, in a buffer reused from record to record.
class Columns {
 public:
  Columns& clear() {
    m_text.clear();
    return *this;
  }
  Columns& text(std::string_view value) {
    m_text += value;
    return *this;
  }
  // The value filled with blanks or cut to width characters.
  Columns& text(std::string_view value, std::size_t width) {
    appendField(m_text, value, width);
    return *this;
  }
  Columns& blanks(std::size_t count) {
    m_text.append(count, ' ');
    return *this;
  }
  Columns& digits(long long value, std::size_t width) {
    const std::size_t at = m_text.size();
    m_text.resize(at + width);
    writeDigits(m_text.data() + at, value, width);
    return *this;
  }
  // "-" or " ", then the digits of the amount.
  Columns& signedDigits(long long value, std::size_t width) {
    // Takes width + 1 columns, with the sign in front of the zeros: -1250 in width 10 gives
    // "-0000001250". The absolute value keeps digits() from writing a second minus.
    m_text += value < 0 ? '-' : ' ';
    return digits(std::llabs(value), width);
  }
  // The view points into the buffer and holds only until the next change to it; add() copies it at
  // once.
  operator std::string_view() const { return m_text; }

 private:
  std::string m_text;
};

// The lines of the records, numbered on from the number of the line written last, which is kept up to date.
class Records {
 public:
  explicit Records(std::uint32_t& lineNumber) : m_number(lineNumber) { m_text.reserve(kReserved); }
  void add(std::string_view kind, std::string_view data) { appendLine(m_text, kind, data, ++m_number); }
  // One record per non-empty line of text wrapped at width, its data column after indent blanks.
  void wrapped(std::string_view kind, std::string_view text, std::size_t width, std::size_t indent = 0) {
    for (const std::string_view wrappedLine : wrappedViews(text, width)) {
      // Skipped lines use up no number, so the numbering has no holes.
      if (!wrappedLine.empty()) appendLine(m_text, kind, wrappedLine, ++m_number, indent);
    }
  }
  // The buffer of the next record's data columns.
  Columns& columns() { return m_columns.clear(); }
  // Gives the buffer away, so it is called last.
  std::string text() { return std::move(m_text); }

 private:
  static constexpr std::size_t kReserved = 32 * (kLineWidth + 2);
  // Refers to the caller's counter, which must outlive this object and holds the last number used
  // without being copied back.
  std::uint32_t& m_number;
  std::string m_text;
  // One buffer for all records: each has to be added before columns() is called again, because
  // that clears it.
  Columns m_columns;
};

void area(Records& records, std::string_view ordinal, const std::string& name) {
  records.add(kAreaBegin, records.columns().text(ordinal, kOrdinalWidth).text("N"));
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
    // A character that is not a digit adds nothing, and the next part moves up: "2x4" gives
    // "11PPPP000".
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
    // Only the right side is trimmed in the kept line, so indentation in the description survives.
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
  // 8 + 3 + 49 + 9 + 3 characters fill the 72 data columns exactly and put the mask at column 63.
  add(kPhase, blanks(8) + std::string(phase.text) + blanks(49) + ordinalMask(header.outlinePattern) + "90 ");
  // Shortens the year: "24.12.2024" becomes "24.12.24".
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
    // The group ends before the chapter that contains it, and both come before the new areas open.
    if (p.previous && p.newGroup) {
      records.add(kAreaEnd, records.columns().text(p.previousChapterPart).text(p.previousGroupPart));
    }
    if (p.previous && p.newChapter) records.add(kAreaEnd, p.previousChapterPart);
    if (p.newChapter) area(records, p.chapterPart, p.chapterName);
    if (p.newGroup) area(records, p.chapterPart + p.groupPart, p.groupName);
  }
  // The reference is to the shared buffer, so the record has to be added before the prices start a
  // new one.
  Columns& position = records.columns().text(p.ordinal, kOrdinalWidth).text("NNN").blanks(4);
  position.text(da86 ? "X" : " ").blanks(4).digits(p.quantity, 11).text(p.unit, 4);
  if (da86) position.blanks(5).text("2").text(p.number, 17);
  records.add(kPosition, position);
  if (p.phase != 81) {
    records.add(kPrices, records.columns()
                             .text(p.ordinal, kOrdinalWidth)
                             .signedDigits(p.unitPrice, 10)
                             .text(" ")
                             .signedDigits(p.total, 12));
  }
  if (da86) records.add(kPriceParts, records.columns().digits(p.time, 10).digits(p.material, 10).digits(p.wage, 10));
  if (p.phase != 84) {
    // add() writes the record even for an empty text, while wrapped() would leave it out.
    if (p.shortFromInfo) {
      records.add(kShortText, left(p.shortText, kShortTextWidth));
    } else {
      // Line breaks become blanks, so the text is wrapped as one paragraph: "a", CR LF, "b" gives
      // "a b".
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
  // An empty lastChapter means that no area is open. lastGroup should hold the chapter and group
  // parts together, as in the records 31 of positionLines.
  if (phase != 84 && !lastChapter.empty()) {
    records.add(kAreaEnd, lastGroup);
    records.add(kAreaEnd, lastChapter);
  }
  // Rounds before the cast, which would cut 0.29 * 100 down to 28; a rate of 19 gives "1900". The
  // widths 19 + 4 + 44 + 5 fill the 72 data columns.
  records.add(kFileEnd, blanks(19) + digits(static_cast<long long>(round(vat * 100, 0)), 4) + blanks(44) +
                            digits(rows, 5));
  return records.text();
}

}  // namespace common::norm::gaeb90
