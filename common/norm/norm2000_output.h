// Where the 2000 writers put their lines. Each line is in characters (UTF-8) with its CR LF, marked
// converted when the run's OEM switch applies to it. An output that returns false has not written the
// line; the writer stops at once and reports false.
#pragma once

#include <string>
#include <string_view>

#include "common/norm/norm_file_writer.h"

namespace common::norm {

class LineOutput {
 public:
  virtual ~LineOutput() = default;
  virtual bool write(std::string_view line, bool converted) = 0;
};

// Collects the bytes of the lines: converted lines in code page 850 when oem, every other line in
// Windows-1252.
class LineBytes final : public LineOutput {
 public:
  explicit LineBytes(bool oem) : m_oem(oem) {}
  bool write(std::string_view line, bool converted) override {
    bytes += encodedLine(line, !(converted && m_oem));
    return true;
  }
  std::string bytes;

 private:
  bool m_oem;
};

}  // namespace common::norm
