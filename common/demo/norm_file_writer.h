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

// The bytes of the file.
std::string normFileBytes(const std::vector<StringList>& records, const NormFileOptions& options = {});

// Writes the file (replacing an old one); false after the record layer's box.
bool writeNormFile(Prompter& owner, const std::filesystem::path& file, const std::vector<StringList>& records,
                   const NormFileOptions& options = {});

}  // namespace common::demo
