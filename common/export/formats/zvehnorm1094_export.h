// The ZVEHNORM 10/94 with ELDANORM 05/90 writer of the generation run over its tables (SCHREIBSATZ1094):
// write(1) the "H" record with the first text line and the "T" records of the position of the project row
// the run stands on, write(2) its "M" records after collecting its bill of material, and once after the rows
// write(3) the "E", write(4) the "C1" and write(5) the ELDANORM "A0", "B0" and "Z0" records of the run's
// article pool. A mode writes only while the window's file box of its file is ticked. The records are
// common/norm/zvehnorm1094_writer.h's, in code page 850 whatever the OEM switch, checked at 130 bytes before it
// is written, the records of a mode written together (common/export/formats/block_export.h). GUI thread only.
#pragma once

#include <string>
#include <string_view>

#include "common/export/formats/block_export.h"
#include "common/export/run/export_rows.h"

namespace common::exports {

class Zvehnorm1094Export final : public BlockExport {
 public:
  explicit Zvehnorm1094Export(ExportRun& run) : m_run(run) {}

 private:
  bool writePosition(platform::RecordFile& file) override;
  bool writeBill(platform::RecordFile& file) override;
  bool writeTimes(platform::RecordFile& file) override;
  bool writeReferences(platform::RecordFile& file) override;
  bool writeArticles(platform::RecordFile& file) override;
  BlockRecords records(platform::RecordFile& file) const;

  ExportRun& m_run;
  PoolAfterWalk m_pool;
};

}  // namespace common::exports
