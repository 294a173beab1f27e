// What the 01/96 and 10/94 writers share: their five modes, and one record written through BIN_W (128
// characters and CR LF, checked at 130 bytes first). GUI thread only.
#pragma once

#include <cstddef>
#include <string_view>

#include "common/context.h"
#include "common/export/export_writer.h"
#include "common/files/record_io.h"
#include "common/prompter.h"
#include "platform/codepage.h"

namespace common::exports {

inline constexpr std::size_t kBlockRecordBytes = 130;

// Writes the record's bytes (in codePage; Windows-1252 bytes are converted to OEM on the way when ansiToOem).
// When they are not 130: first the information box titled title with the length found (withRecord: the
// length, CR LF and the record); the record is written all the same. False when the write failed (BIN_W has
// told and set the cancel flag).
bool writeBlockRecord(Prompter& owner, Context& context, platform::RecordFile& file, std::string_view bytes,
                      platform::CodePage codePage, bool ansiToOem, std::string_view title, bool withRecord = false);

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
