// Where the text of a project output goes, piece by piece: UTF-8 text, encoded by the sink. A failed write
// has been told to the user by the sink; the output then ends. GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/prompter.h"
#include "platform/codepage.h"

namespace common::project {

class OutputSink {
 public:
  virtual ~OutputSink() = default;
  // False when the text was not written whole. A sink may hold text back until flush.
  virtual bool write(std::string_view text) = 0;
  // Writes what is held back; false when that failed.
  virtual bool flush() { return true; }
};

// A file written through BIN_W in a single-byte code page, collected into blocks of about 64 KiB; a failed
// write sets the cancel flag.
class CodePageFileSink final : public OutputSink {
 public:
  CodePageFileSink(Prompter& owner, Context& context, platform::RecordFile& file, platform::CodePage codePage)
      : m_owner(owner), m_context(context), m_file(file), m_codePage(codePage) {}
  bool write(std::string_view text) override {
    m_pending += platform::fromUtf8(text, m_codePage);
    return m_pending.size() < kBlock || flush();
  }
  bool flush() override {
    if (m_pending.empty()) return true;
    const bool written = BIN_W(m_owner, m_context, m_file, m_pending);
    m_pending.clear();
    return written;
  }
  // Writes what is held back and puts the file on the disk; false (cancel flag set, system error told) when
  // either failed. For the end of the file.
  bool finish();

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  Prompter& m_owner;
  Context& m_context;
  platform::RecordFile& m_file;
  platform::CodePage m_codePage;
  std::string m_pending;
};

}  // namespace common::project
