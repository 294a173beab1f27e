// The line framing of norm files: each record a line of fields joined by the separator and closed by CR LF
// (or a fixed block of the given length, CR LF included), in code page 850 or Windows-1252, with or without
// the end mark 0x1A. The converter's writers frame their records with it, and so do the fixture, demo and
// benchmark files. Fields are written as they are: a field that holds the separator or a line break makes a
// file that reads back differently. Pure functions but writeNormFile; any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/prompter.h"
#include "common/strings/string_list.h"

namespace common::norm {

inline constexpr std::string_view kLineEnd = "\r\n";
inline constexpr char kEndMark = '\x1A';

struct NormFileOptions {
  std::string separator = ";";
  bool ansi = false;            // Windows-1252 instead of code page 850
  bool endMark = true;          // 0x1A after the last record
  std::size_t blockLength = 0;  // 0: lines; else each record's fields joined, blank-padded to blockLength - 2
};

// A fixed-column record (a block without its CR LF) built field by field: text left-aligned and cut or
// padded to its length, numbers right-aligned with leading zeros. Columns count characters from 1; columns
// past the record's width are left out.
class FixedRecord {
 public:
  explicit FixedRecord(std::size_t columns = 128) : m_cells(columns, U' ') {}
  // The value's characters, then fill (one character: " ", "0", or "\0" for NUL) to the length.
  FixedRecord& text(std::size_t first, std::size_t length, std::string_view value, std::string_view fill = " ");
  FixedRecord& number(std::size_t first, std::size_t length, long long value);
  // A zero-filled field: the value rounded half away from zero at decimals places, in units of the last
  // place, right-aligned with leading zeros; a negative value as 0, a value too wide as the field full of "9".
  FixedRecord& zeroFilled(std::size_t first, std::size_t length, double value, int decimals = 0);
  // The record's characters (UTF-8) and the record as its line, CR LF included.
  std::string columns() const;
  std::string line() const { return columns() + std::string(kLineEnd); }
  // The record as one field of a block file.
  StringList record() const;

 private:
  std::u32string m_cells;  // one character each
};

// The record's fields joined by the separator or, with a block length, joined and blank-padded or cut to
// blockLength - 2 characters; without the CR LF.
std::string recordText(const StringList& record, const NormFileOptions& options = {});
// The record's line: recordText and CR LF.
std::string normLine(const StringList& record, const NormFileOptions& options = {});

// A line built in characters as the bytes of the file: Windows-1252, or with ansi false that converted from
// ANSI to OEM (code page 850), as a converted line of the record layer is. NUL stays NUL.
std::string encodedLine(std::string_view line, bool ansi);

// The bytes of the file.
std::string normFileBytes(const std::vector<StringList>& records, const NormFileOptions& options = {});

// Writes the file (replacing an old one); false after the record layer's box.
bool writeNormFile(Prompter& owner, const std::filesystem::path& file, const std::vector<StringList>& records,
                   const NormFileOptions& options = {});

}  // namespace common::norm
