/*
 * Repairs one raw line byte by byte, converts it to UTF-8 and splits the result, so that text and
 * fields agree.
 */
#include "common/norm/zvehnorm2000_reader.h"

#include "platform/codepage.h"

namespace common::norm {

namespace {
constexpr char kNonBreakingSpace = static_cast<char>(0xA0);  // in Windows-1252
}

Zvehnorm2000Line Zvehnorm2000Parser::parse(const std::string& bytes) {
  Zvehnorm2000Line line;
  std::string repaired;
  repaired.reserve(bytes.size());
  for (char c : bytes) {
    if (c == '\n') {
      repaired += "\r\n";
      line.lineFeedsReplaced = true;
    } else if (c == kNonBreakingSpace) {
      repaired += ' ';
      line.nonBreakingSpacesReplaced = true;
    } else {
      repaired += c;
    }
  }
  // Repairs come first because 0xA0 is one byte only in Windows-1252; in UTF-8 it is two.
  line.text = platform::toUtf8(repaired, platform::CodePage::Windows1252);
  line.fields = m_lines.split(line.text);
  return line;
}

}  // namespace common::norm
