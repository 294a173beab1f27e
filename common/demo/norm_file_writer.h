// Writing norm files from records, for fixtures, demo data and benchmarks: each record a line of fields
// joined by the separator and closed by CR LF (or a fixed block of the given length, CR LF included), in code
// page 850 or Windows-1252, with or without the end mark 0x1A. Fields are written as they are: a field that
// holds the separator or a line break makes a file that reads back differently.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "common/prompter.h"
#include "common/strings/string_list.h"

namespace common::demo {

struct NormFileOptions {
  std::string separator = ";";
  bool ansi = false;            // Windows-1252 instead of code page 850
  bool endMark = true;          // 0x1A after the last record
  std::size_t blockLength = 0;  // 0: lines; else each record's fields joined, blank-padded to blockLength - 2
};

// A fixed-column record (a 01/96 block without its CR LF) built field by field: text left-aligned and cut
// or blank-padded to its length, numbers right-aligned with leading zeros. Columns count characters from 1.
class FixedRecord {
 public:
  explicit FixedRecord(std::size_t columns = 128) : m_cells(columns, " ") {}
  FixedRecord& text(std::size_t first, std::size_t length, const std::string& value);
  FixedRecord& number(std::size_t first, std::size_t length, long long value);
  // The record as one field of a block file.
  StringList record() const;

 private:
  std::vector<std::string> m_cells;  // one UTF-8 character each
};

// The bytes of the file.
std::string normFileBytes(const std::vector<StringList>& records, const NormFileOptions& options = {});

// Writes the file (replacing an old one); false after the record layer's box.
bool writeNormFile(Prompter& owner, const std::filesystem::path& file, const std::vector<StringList>& records,
                   const NormFileOptions& options = {});

}  // namespace common::demo
