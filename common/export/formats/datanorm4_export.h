// The DATANORM 4 writer of the generation run (SCHREIBSATZDATA4): the records of a project as the file set
// DATANORM.n (positions), DATASETS.n (sets), DATANORM.n+2 (times) and DATANORM.n+1 (articles), built from the
// tables by common/norm/datanorm4_records.h and written through BIN_W, converted to code page 850 when the
// run's LASCII is set.
//
// write(1, file): the position of the project row D_Server stands on, found in QOR.DBF (H_Server, INPOS) by
//   its trimmed number; with "mit Stückliste" its bill collected first (MAT_FIND), with box 7 price and time
//   summed from the bill. A row whose position is not in the catalogue writes nothing and returns false.
// write(2, file): the J records of that position's bill (MATFIND.DBF), only when slot 2 was named; nothing
//   for a row that write(1) did not find.
// write(3, file): a C record per article of the pool (VERGLEICH.DBF, order INVER), only with slot 3.
// write(5, file): A, B, (C), Z records per article of the pool found by ELDA_FIND, only with slot 5; boxes
//   20 and 23 leave out the other or the chosen supplier's articles; an article not found is left out (the
//   lookup has reported it).
// Any other mode writes nothing and returns true. False as soon as a record cannot be written (BIN_W has
// told the user and set the cancel flag); a cancel stops the loop of a mode, which then returns true. Each
// position and each summed bill line, set line and pool row lets pending window events run (the context's
// progress). GUI thread only.
#pragma once

#include <vector>

#include "common/export/run/export_writer.h"
#include "common/export/run/record_lines.h"
#include "common/norm/zvehnorm2000_writer.h"

namespace common::exports {

class Datanorm4Export final : public ExportWriter {
 public:
  // Reads the raw-material basis values of ROHSTOFF.DBF (HOLE_ROSTOFFE) for the positions' Z records.
  explicit Datanorm4Export(ExportRun& run);
  bool write(int mode, platform::RecordFile* file) override;

 private:
  bool positionRecords(platform::RecordFile& file);
  bool setRecords(platform::RecordFile& file);
  bool timeRecords(platform::RecordFile& file);
  bool articleRecords(platform::RecordFile& file);
  // The lines of one record group into file, written together; text: a failed write names the text collection.
  RecordFileLines lines(platform::RecordFile& file, bool text) const;
  bool cancelled() const;

  ExportRun& m_run;
  bool m_positionFound = false;  // write(1) found the position of the current project row
  std::vector<norm::zvehnorm2000::BillRow> m_bill;  // MATFIND.DBF as write(1) left it
};

}  // namespace common::exports
