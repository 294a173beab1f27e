// What the 01/96 and 10/94 writers share: their five modes, and the records of one mode written through
// BIN_W (128 characters and CR LF each, checked at 130 bytes first). GUI thread only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/context.h"
#include "common/export/run/export_writer.h"
#include "common/files/pending_bytes.h"
#include "common/prompter.h"
#include "platform/codepage.h"

namespace common::exports {

inline constexpr std::size_t kBlockRecordBytes = 130;

// The records of one mode into file, in the order added: each record's bytes (in codePage; Windows-1252
// bytes are converted to OEM on the way when ansiToOem) are checked when added, and when they are not 130
// the information box titled title with the length found comes first (withRecord: the length, CR LF and the
// record); the record is written all the same. Records are written together through BIN_W once about 64 KB
// have gathered and by flush, which every mode calls before it returns.
class BlockRecords {
 public:
  BlockRecords(Prompter& owner, Context& context, platform::RecordFile& file, platform::CodePage codePage,
               bool ansiToOem)
      : m_owner(owner),
        m_codePage(codePage),
        m_pending(owner, context, file, PendingBytes::kBlockBytes, ansiToOem, "") {}

  // False when a write failed (BIN_W has told and set the cancel flag); nothing is added after that.
  bool add(std::string_view bytes, std::string_view title, bool withRecord = false);
  // Writes what has gathered; false when this or an earlier write failed.
  bool flush() { return m_pending.flush(); }

 private:
  Prompter& m_owner;
  platform::CodePage m_codePage;
  PendingBytes m_pending;
};

// The modes of the generation run: write(1) the position of the project row, write(2) its bill, and once
// after the rows write(3) the construction times, write(4) the references and write(5) the articles of the
// run's article pool. Another mode or no file writes nothing and gives true.
class BlockExport : public ExportWriter {
 public:
  bool write(int mode, platform::RecordFile* file) final;

 protected:
  virtual bool writePosition(platform::RecordFile& file) = 0;
  virtual bool writeBill(platform::RecordFile& file) = 0;
  virtual bool writeTimes(platform::RecordFile& file) = 0;
  virtual bool writeReferences(platform::RecordFile& file) = 0;
  virtual bool writeArticles(platform::RecordFile& file) = 0;
};

}  // namespace common::exports
