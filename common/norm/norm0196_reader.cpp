/*
 * Cuts fields out of one fixed-column block and turns them into UTF-8 text, numbers or dates. The
 * text and number methods both try asciiField first and convert from Windows-1252 only when it
 * finds no plain ASCII field. The free functions work on field contents already cut out.
 */
#include "common/norm/norm0196_reader.h"

#include "common/strings/number_text.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::norm {

namespace {

// Collects the bits of all bytes, so a single high bit shows in the result; an empty text counts
// as ASCII.
bool isAscii(std::string_view bytes) {
  unsigned char all = 0;
  for (const char c : bytes) all |= static_cast<unsigned char>(c);
  return all < 0x80;
}

}  // namespace

// Columns count from 1. A first of 0 wraps to a huge offset and yields the empty view.
std::string_view Block0196::asciiField(std::size_t first, std::size_t length) const {
  const std::string_view bytes = first - 1 < m_bytes.size() ? std::string_view(m_bytes).substr(first - 1, length)
                                                            : std::string_view();
  return bytes.size() == length && isAscii(bytes) ? bytes : std::string_view();
}

std::string Block0196::text(std::size_t first, std::size_t length) const {
  // ASCII reads as it stands: no conversion needed.
  if (const std::string_view ascii = asciiField(first, length); ascii.size() == length) return std::string(ascii);
  // Without the test on first, a 0 could wrap round in the sum and pass the length check.
  if (first >= 1 && first - 1 + length <= m_bytes.size()) {
    return platform::toUtf8(std::string_view(m_bytes).substr(first - 1, length), platform::CodePage::Windows1252);
  }
  // Pads before the conversion, while one byte is still one character: columns 125 to 128 of a
  // 126-byte block give two characters and two blanks.
  std::string bytes = first - 1 < m_bytes.size() ? m_bytes.substr(first - 1, length) : std::string();
  bytes.resize(length, ' ');
  return platform::toUtf8(bytes, platform::CodePage::Windows1252);
}

std::string Block0196::text() const { return text(1, norm0196::kColumns); }

// first is passed separately because a slot field's own first is relative to its slot. Type "2"
// turns "0001250" into 12.5.
double Block0196::number(std::size_t first, const norm0196::Column& column) const {
  const std::string_view ascii = asciiField(first, column.length);
  const double value = ascii.size() == column.length ? val(ascii) : val(text(first, column.length));
  return column.type == '2' ? value / 100 : value;
}

std::string withoutOwnPrefix(const std::string& number) {
  if (!startsWith(number, norm0196::reference::kOwnPrefix)) return number;
  // substr counts from 1, so 4 skips the three letters: "QOR123" becomes "123" and three blanks.
  return padr(substr(number, 4), static_cast<long>(len(number)));
}

Date blockDate(std::string_view ddmmyyyy) {
  const auto part = [&](std::size_t at, std::size_t length) {
    // The check keeps substr from throwing when the text is shorter than eight characters.
    return val(at < ddmmyyyy.size() ? ddmmyyyy.substr(at, length) : std::string_view());
  };
  const double day = part(0, 2), month = part(2, 2), year = part(4, 4);
  // A part outside the calendar names no day (a negative one would not even convert).
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 9999) return Date();
  // The range check lets 31 February through; fromYmd has to deal with it.
  return Date::fromYmd(static_cast<int>(year), static_cast<unsigned>(month), static_cast<unsigned>(day));
}

std::string compactBlockDate(std::string_view ddmmyyyy) {
  const Date date = blockDate(ddmmyyyy);
  return date.empty() ? "" : date.compact();
}

}  // namespace common::norm
