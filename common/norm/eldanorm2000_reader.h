// The line parser of ELDANORM 2000 files (common/norm/eldanorm2000_format.md): one line as read
// (Windows-1252 bytes, without its CR LF) into its text and fields. No tables, no messages. One per file.
#pragma once

#include <string>

#include "common/norm/separated_lines.h"

namespace common::norm {

struct Eldanorm2000Line {
  std::string text;   // UTF-8
  StringList fields;  // field 1 (index 0) is the record kind
};

class Eldanorm2000Parser {
 public:
  // A header line ("V") sets the separator to its second character first.
  Eldanorm2000Line parse(const std::string& bytes);

 private:
  SeparatedLines m_lines;
};

}  // namespace common::norm
