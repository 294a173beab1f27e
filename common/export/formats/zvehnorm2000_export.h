// The ZVEHNORM/ELDANORM 2000 A writer of the generation run over its tables (SCHREIBSATZ2000): write(1) the
// position of the project row the run stands on, with its bill of material, into the positions file;
// write(3) the reference file and write(2) the article file from the run's article pool. The records are
// common/norm/zvehnorm2000_writer.h's and eldanorm2000_writer.h's; the options are those of the
// RIRE-ELDANORM page. GUI thread only.
#pragma once

#include "common/export/run/export_rows.h"
#include "common/export/run/export_writer.h"

namespace common::exports {

class Zvehnorm2000Export final : public ExportWriter {
 public:
  explicit Zvehnorm2000Export(ExportRun& run) : m_run(run) {}

  // Mode 1: false when the row's position is not in the catalogue (nothing written) or a write failed.
  // Modes 2 and 3: false when a write failed. Any other mode or no file: true, nothing written.
  bool write(int mode, platform::RecordFile* file) override;

 private:
  bool writePosition(platform::RecordFile& file);
  bool writeReferences(platform::RecordFile& file);
  bool writeArticles(platform::RecordFile& file);

  ExportRun& m_run;
  PoolAfterWalk m_pool;
};

}  // namespace common::exports
