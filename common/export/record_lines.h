// Lines of the record writers into an output file of a generation run: built as text (UTF-8), encoded in
// Windows-1252 and, when marked converted and the run's OEM switch is on, in code page 850. The lines are
// collected and written through BIN_W at flush (one system call for many lines); after a failed write every
// later write and flush fails. GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/norm/norm2000_output.h"
#include "common/norm/norm_file_writer.h"
#include "common/prompter.h"
#include "platform/codepage.h"

namespace common::exports {

class RecordFileLines final : public norm::LineOutput {
 public:
  // extraText: the line BIN_W adds to its box of a failed write.
  RecordFileLines(Prompter& owner, Context& context, platform::RecordFile& file, bool oem,
                  std::optional<std::string_view> extraText = std::string_view())
      : m_owner(owner), m_context(context), m_file(file), m_oem(oem), m_extraText(extraText) {}

  bool write(std::string_view line, bool converted) override {
    if (m_failed) return false;
    const std::string bytes = norm::encodedLine(line, true);
    m_pending += converted && m_oem ? platform::ansiToOem(bytes) : bytes;
    return true;
  }

  bool flush() override {
    if (m_failed) return false;
    if (m_pending.empty()) return true;
    m_failed = !BIN_W(m_owner, m_context, m_file, m_pending, m_pending.size(), false, m_extraText);
    m_pending.clear();
    return !m_failed;
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  platform::RecordFile& m_file;
  bool m_oem;
  std::optional<std::string_view> m_extraText;
  std::string m_pending;  // encoded lines not yet written
  bool m_failed = false;
};

}  // namespace common::exports
