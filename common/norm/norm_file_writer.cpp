/*
 * Builds records in characters and turns them into file bytes at the last step. FixedRecord holds
 * one code point per cell, so its columns stay right for characters that take several bytes in
 * UTF-8. The framing functions build on each other: recordText joins, normLine closes the line,
 * encodedLine converts it and normFileBytes collects the lines. writeNormFile hands over the
 * complete file content in one call.
 */
#include "common/norm/norm_file_writer.h"

#include <algorithm>
#include <cmath>

#include "common/files/record_io.h"
#include "common/strings/rounding.h"
#include "common/strings/text.h"
#include "platform/codepage.h"
#include "platform/utf8.h"

namespace common::norm {

// One pass fills one cell, from value while it lasts and then from the filler, so the same loop
// cuts and pads: "ä" in a length of 3 gives "ä" and two blanks.
FixedRecord& FixedRecord::text(std::size_t first, std::size_t length, std::string_view value, std::string_view fill) {
  std::size_t at = 0;  // byte offset of the next character of value
  std::size_t fillAt = 0;
  // An empty fill means blank. A view made from the plain literal "\0" has length 0 and counts as
  // empty, so a NUL fill must be a view of length 1.
  const char32_t filler = fill.empty() ? U' ' : platform::decodeUtf8(fill, fillAt);
  for (std::size_t i = 0; i < length && first - 1 + i < m_cells.size(); ++i) {
    char32_t cell = filler;
    if (at < value.size()) {
      // ASCII, nearly every character of a record, is its own code point.
      const auto byte = static_cast<unsigned char>(value[at]);
      cell = byte < 0x80 ? (++at, byte) : platform::decodeUtf8(value, at);
    }
    m_cells[first - 1 + i] = cell;
  }
  return *this;
}

FixedRecord& FixedRecord::number(std::size_t first, std::size_t length, long long value) {
  return text(first, length, padl(std::to_string(value), static_cast<long>(length), "0"));
}

FixedRecord& FixedRecord::zeroFilled(std::size_t first, std::size_t length, double value, int decimals) {
  // llround takes away the binary remainder of the scaling: 1.15 * 100 is slightly below 115 and
  // would be cut to 114.
  const long long units = std::llround(common::round(value, decimals) * std::pow(10.0, decimals));
  const std::string digits = std::to_string(std::max(units, 0LL));
  // Tested before text sees the digits, because text cuts at the right: 100000 in a length of 5
  // would otherwise stand as "10000" instead of "99999".
  if (digits.size() > length) return text(first, length, std::string(length, '9'));
  return text(first, length, padl(digits, static_cast<long>(length), "0"));
}

std::string FixedRecord::columns() const {
  std::string line;
  line.reserve(m_cells.size());
  for (const char32_t cell : m_cells) {
    if (cell < 0x80) {
      line.push_back(static_cast<char>(cell));
    } else {
      platform::appendUtf8(line, cell);
    }
  }
  return line;
}

StringList FixedRecord::record() const { return {columns()}; }

std::string recordText(const StringList& record, const NormFileOptions& options) {
  std::string line;
  for (std::size_t i = 0; i < record.size(); ++i) {
    if (i > 0 && options.blockLength == 0) line += options.separator;
    line += record[i];
  }
  // Lengths of 1 and 2 leave no room beside the CR LF and would make the unsigned subtraction wrap
  // or give 0; the joined fields then stay as they are. A length of 130 gives 128 characters.
  if (options.blockLength > 2) {
    const long width = static_cast<long>(options.blockLength - 2);
    line = padr(left(line, width), width);
  }
  return line;
}

std::string normLine(const StringList& record, const NormFileOptions& options) {
  return recordText(record, options) + std::string(kLineEnd);
}

std::string encodedLine(std::string_view line, bool ansi) {
  return ansi ? platform::fromUtf8(line, platform::CodePage::Windows1252) : platform::fromUtf8ToOemThroughAnsi(line);
}

std::string normFileBytes(const std::vector<StringList>& records, const NormFileOptions& options) {
  std::string bytes;
  for (const StringList& record : records) bytes += encodedLine(normLine(record, options), options.ansi);
  // Added after the conversion as a raw byte, also when there are no records.
  if (options.endMark) bytes += kEndMark;
  return bytes;
}

bool writeNormFile(Prompter& owner, const std::filesystem::path& file, const std::vector<StringList>& records,
                   const NormFileOptions& options) {
  return WRITE_STREAM(owner, normFileBytes(records, options), file, false, true);
}

}  // namespace common::norm
