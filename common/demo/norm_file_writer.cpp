/*
 * Builds the bytes of a norm file: FixedRecord lays out one column-based line as cells,
 * normFileBytes joins and encodes the records, and writeNormFile passes the finished bytes to
 * WRITE_STREAM in one call.
 */
#include "common/demo/norm_file_writer.h"

#include "common/files/record_io.h"
#include "common/strings/text.h"
#include "platform/codepage.h"

namespace common::demo {

FixedRecord& FixedRecord::text(std::size_t first, std::size_t length, const std::string& value) {
  // Columns count from 1 and cells past the record's end are dropped: text(3, 4, "ab") sets cells
  // 2 to 5 to a, b, blank, blank.
  for (std::size_t i = 0; i < length && first - 1 + i < m_cells.size(); ++i) {
    m_cells[first - 1 + i] = i < len(value) ? substr(value, static_cast<long>(i + 1), 1) : " ";
  }
  return *this;
}

FixedRecord& FixedRecord::number(std::size_t first, std::size_t length, long long value) {
  return text(first, length, padl(std::to_string(value), static_cast<long>(length), "0"));
}

StringList FixedRecord::record() const {
  std::string line;
  for (const std::string& cell : m_cells) line += cell;
  return {line};
}

std::string normFileBytes(const std::vector<StringList>& records, const NormFileOptions& options) {
  std::string text;
  for (const StringList& record : records) {
    std::string line;
    for (std::size_t i = 0; i < record.size(); ++i) {
      if (i > 0 && options.blockLength == 0) line += options.separator;
      line += record[i];
    }
    // Two places are kept for CR LF, so a blockLength of 130 leaves 128 characters.
    if (options.blockLength > 2) {
      const long width = static_cast<long>(options.blockLength - 2);
      line = padr(left(line, width), width);
    }
    text += platform::fromUtf8(line, platform::CodePage::Windows1252);
    text += "\r\n";
  }
  if (!options.ansi) text = platform::ansiToOem(text);
  // Appended after the conversion, so the mark stays a single 0x1A byte in either code page.
  if (options.endMark) text += '\x1A';
  return text;
}

bool writeNormFile(Prompter& owner, const std::filesystem::path& file, const std::vector<StringList>& records,
                   const NormFileOptions& options) {
  return WRITE_STREAM(owner, normFileBytes(records, options), file, false, true);
}

}  // namespace common::demo
