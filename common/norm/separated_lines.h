// Splitting the lines of the separated norm formats (ZVEHNORM 2000, ELDANORM 2000): the header line ("V")
// names the separator with its second character, which holds for the lines after it (";" before the first
// header). One splitter per file. Pure; any thread.
#pragma once

#include <string>

#include "common/strings/string_list.h"

namespace common::norm {

class SeparatedLines {
 public:
  // The fields of one line (UTF-8, without its CR LF); a header line sets the separator first.
  StringList split(const std::string& line);
  const std::string& separator() const { return m_separator; }

 private:
  std::string m_separator = ";";
};

}  // namespace common::norm
