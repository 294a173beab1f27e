// Where the 2000 writers put their lines. Each line is in characters (UTF-8) with its CR LF, marked
// converted when the OEM switch of the run applies to it. An output that returns false has not written the
// line; the writer stops at once and reports false.
#pragma once

#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace common::norm {

class LineOutput {
 public:
  virtual ~LineOutput() = default;
  virtual bool write(std::string_view line, bool converted) = 0;
};

// The bytes of a line: converted lines in code page 850 when oem, every other line in Windows-1252.
inline std::string lineBytes(std::string_view line, bool converted, bool oem) {
  return platform::fromUtf8(line, converted && oem ? platform::CodePage::Cp850 : platform::CodePage::Windows1252);
}

// Collects the bytes of the lines in memory.
class LineBytes final : public LineOutput {
 public:
  explicit LineBytes(bool oem) : m_oem(oem) {}
  bool write(std::string_view line, bool converted) override {
    bytes += lineBytes(line, converted, m_oem);
    return true;
  }
  std::string bytes;

 private:
  bool m_oem;
};

}  // namespace common::norm
