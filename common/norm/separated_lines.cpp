/*
 * Splits a line at the separator kept from the latest header, so lines must come in file order; a
 * lone "V" changes nothing.
 */
#include "common/norm/separated_lines.h"

#include "common/strings/text.h"

namespace common::norm {

StringList SeparatedLines::split(const std::string& line) {
  if (startsWith(line, "V") && len(line) > 1) m_separator = substr(line, 2, 1);
  return STRING2ARRAY(line, m_separator);
}

}  // namespace common::norm
