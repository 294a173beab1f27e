// Bytes of a file held back and written together through BIN_W (one system call for many records): once a
// block has gathered and at flush. After a failed write (BIN_W has told and set the cancel flag) every later
// add and flush fails and writes nothing. GUI thread only.
#pragma once

#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/files/record_io.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common {

class PendingBytes {
 public:
  static constexpr std::size_t kBlockBytes = 64 * 1024;
  // Written at flush only.
  static constexpr std::size_t kNoBlock = std::numeric_limits<std::size_t>::max();

  // Written once blockBytes have gathered; ansiToOem and extraText as for BIN_W.
  PendingBytes(Prompter& owner, Context& context, platform::RecordFile& file, std::size_t blockBytes,
               bool ansiToOem = false, std::optional<std::string_view> extraText = std::nullopt)
      : m_owner(owner),
        m_context(context),
        m_file(file),
        m_blockBytes(blockBytes),
        m_ansiToOem(ansiToOem),
        m_extraText(extraText) {}

  // False when this or an earlier write failed; nothing is added after a failure.
  bool add(std::string_view bytes) {
    if (m_failed) return false;
    m_pending += bytes;
    return m_pending.size() < m_blockBytes || flush();
  }
  // Writes what is held back; false when this or an earlier write failed.
  bool flush();

  bool failed() const { return m_failed; }
  platform::RecordFile& file() const { return m_file; }

 private:
  Prompter& m_owner;
  Context& m_context;
  platform::RecordFile& m_file;
  std::size_t m_blockBytes;
  bool m_ansiToOem;
  std::optional<std::string_view> m_extraText;
  std::string m_pending;
  bool m_failed = false;
};

}  // namespace common
