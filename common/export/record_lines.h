// Lines of the record writers into an output file of a generation run: built as text (UTF-8), written in
// Windows-1252 through BIN_W, which converts a line to OEM (code page 850) when it is marked converted and
// the run's OEM switch is on. GUI thread only.
#pragma once

#include <string_view>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/norm/norm2000_output.h"
#include "common/norm/norm_file_writer.h"
#include "common/prompter.h"

namespace common::exports {

class RecordFileLines final : public norm::LineOutput {
 public:
  RecordFileLines(Prompter& owner, Context& context, platform::RecordFile& file, bool oem)
      : m_owner(owner), m_context(context), m_file(file), m_oem(oem) {}

  bool write(std::string_view line, bool converted) override {
    const std::string bytes = norm::encodedLine(line, true);
    return BIN_W(m_owner, m_context, m_file, bytes, bytes.size(), converted && m_oem, "");
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  platform::RecordFile& m_file;
  bool m_oem;
};

}  // namespace common::exports
