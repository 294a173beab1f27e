// Lines of the record writers into an output file of a generation run: built as text (UTF-8), encoded in
// Windows-1252 and, when marked converted and the run's OEM switch is on, in code page 850. The lines are
// held back and written through BIN_W at flush (common/files/pending_bytes.h); after a failed write every
// later write and flush fails. GUI thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/files/pending_bytes.h"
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
      : m_oem(oem), m_pending(owner, context, file, PendingBytes::kNoBlock, false, extraText) {}

  bool write(std::string_view line, bool converted) override {
    if (m_pending.failed()) return false;
    const std::string bytes = norm::encodedLine(line, true);
    return m_pending.add(converted && m_oem ? platform::ansiToOem(bytes) : bytes);
  }

  bool flush() override { return m_pending.flush(); }

 private:
  bool m_oem;
  PendingBytes m_pending;  // encoded lines not yet written
};

}  // namespace common::exports
