/*
 * Decodes each line to UTF-8 before splitting it; m_lines carries the separator from line to line.
 */
#include "common/norm/eldanorm2000_reader.h"

#include "platform/codepage.h"

namespace common::norm {

Eldanorm2000Line Eldanorm2000Parser::parse(const std::string& bytes) {
  Eldanorm2000Line line;
  line.text = platform::toUtf8(bytes, platform::CodePage::Windows1252);
  line.fields = m_lines.split(line.text);
  return line;
}

}  // namespace common::norm
