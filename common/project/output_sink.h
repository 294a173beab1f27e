// Where the text of a project output goes, piece by piece: UTF-8 text, encoded by the sink. A failed write
// has been told to the user by the sink; the output then ends. GUI thread only.
#pragma once

#include <string_view>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/prompter.h"
#include "platform/codepage.h"

namespace common::project {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // False when the text was not written whole.
  virtual bool write(std::string_view text) = 0;
};

// A file written through BIN_W in a single-byte code page; a failed write sets the cancel flag.
class CodePageFileSink final : public OutputSink {
 public:
  CodePageFileSink(Prompter& owner, Context& context, platform::RecordFile& file, platform::CodePage codePage)
      : m_owner(owner), m_context(context), m_file(file), m_codePage(codePage) {}
  bool write(std::string_view text) override {
    return BIN_W(m_owner, m_context, m_file, platform::fromUtf8(text, m_codePage));
  }

 private:
  Prompter& m_owner;
  Context& m_context;
  platform::RecordFile& m_file;
  platform::CodePage m_codePage;
};

}  // namespace common::project
