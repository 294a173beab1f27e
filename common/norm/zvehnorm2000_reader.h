// The line parser of ZVEHNORM 2000 files (common/norm/zvehnorm2000_format.md): one line as read (Windows-1252
// bytes, without its CR LF) into its repaired text and its fields, with the repairs it made. No tables, no
// messages: the import run reports the findings. One parser per file; it remembers the header's separator.
#pragma once

#include <string>

#include "common/norm/separated_lines.h"
#include "common/strings/string_list.h"

namespace common::norm {

struct Zvehnorm2000Line {
  std::string text;  // the line after the repairs, UTF-8
  StringList fields;  // text split at the separator; field 1 (index 0) is the record kind
  bool lineFeedsReplaced = false;           // a line feed inside the line became CR LF
  bool nonBreakingSpacesReplaced = false;   // a non-breaking space became a blank
  // The record kind: the first character of the line, 0 for an empty line.
  char kind() const { return text.empty() ? '\0' : text[0]; }
};

class Zvehnorm2000Parser {
 public:
  // Repairs and splits one line. A header line ("V") sets the separator to its second character first.
  Zvehnorm2000Line parse(const std::string& bytes);
  // The current separator (UTF-8, one character).
  const std::string& separator() const { return m_lines.separator(); }

 private:
  SeparatedLines m_lines;
};

}  // namespace common::norm
