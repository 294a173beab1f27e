// Where the 2000 writers put their lines. Each line is in characters (UTF-8) with its CR LF, marked
// converted when the run's OEM switch applies to it. An output that returns false has not written the
// line; the writer stops at once and reports false. An output may collect lines and write them together at
// flush: the writers flush before every box or question (of a text record's checks, of an article's
// lookup), so a failed write is still told first; the owner flushes at the end.
#pragma once

#include <string>
#include <string_view>

#include "common/norm/norm_file_writer.h"

namespace common::norm {

class LineOutput {
 public:
  virtual ~LineOutput() = default;
  virtual bool write(std::string_view line, bool converted) = 0;
  // Writes what was collected; false when that failed (the writer stops and reports false).
  virtual bool flush() { return true; }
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
