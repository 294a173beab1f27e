// The ZVEHNORM/ELDANORM 01/96 writer of the generation run over its tables (SCHREIBSATZ1996): write(1) the
// "H" and "T" records of the position of the project row the run stands on, write(2) its "M" records after
// collecting its bill of material, and once after the rows write(3) the "E", write(4) the "C1" and write(5)
// the ELDANORM "A1", "B" and "Z" records of the run's article pool. A mode writes only while the window's
// file box of its file is ticked. The records are common/norm/norm0196_writer.h's, each checked at 130 bytes
// before it is written, the records of a mode written together (common/export/formats/block_export.h). GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/export/formats/block_export.h"
#include "common/export/run/export_rows.h"

namespace common::exports {

class Norm0196Export final : public BlockExport {
 public:
  explicit Norm0196Export(ExportRun& run) : m_run(run) {}

 private:
  bool writePosition(platform::RecordFile& file) override;
  bool writeBill(platform::RecordFile& file) override;
  bool writeTimes(platform::RecordFile& file) override { return writePool(file, true); }
  bool writeReferences(platform::RecordFile& file) override { return writePool(file, false); }
  bool writeArticles(platform::RecordFile& file) override;
  bool writePool(platform::RecordFile& file, bool times);
  BlockRecords records(platform::RecordFile& file) const;
  bool put(BlockRecords& out, const std::string& record, std::string_view title, bool withRecord = false);

  ExportRun& m_run;
  PoolAfterWalk m_pool;
};

}  // namespace common::exports
