// SCHREIBSATZGAEB2000: one project line of a generation run into the GAEB 2000 file, on the GAEB frame
// (common/export/formats/gaeb_export.h), and the file's closing lines after the last line. Reads the current row of
// the run's project table (D_Server), the catalogue (H_Server, VT_Server) and the group names (G_Server);
// keeps its counters in the converter state (CPOSNR, X, N2, N3, N4; billBlock from the header). GUI thread
// only.
#pragma once

#include <cstdint>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/export/formats/gaeb_export.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common::exports {

class Gaeb2000Export final : public gaeb::GaebWriter {
 public:
  explicit Gaeb2000Export(ExportRun& run)
      : GaebWriter(run), m_owner(run.owner), m_context(run.context), m_state(run.state) {}

  // The run's call: the position line into file 1 (nothing when it was not created).
  bool write(int mode, platform::RecordFile* file) override;

  // Writes the blocks of the project line, with the LV areas that end before it and those that begin with
  // it, as Windows-1252 bytes held back for the next block write (GaebWriter::put). TRUE when added, and when
  // file slot 1 is not chosen (nothing is written). FALSE, with nothing added, when the line is not in the
  // catalogue or its row cannot be read, and when a block write failed (BIN_W has told and set the cancel flag). LASCII is set when it returns. mode
  // and the record number are not read.
  bool SCHREIBSATZGAEB2000(int mode, platform::RecordFile& file, std::uint32_t record);

  // The closing lines of the run: the ends of the open areas, of the LV block the header began, of the award
  // and of the file, written with all that is held back. FALSE when a write failed (BIN_W has told).
  bool writeClosing(platform::RecordFile& file, std::uint32_t rowsWalked) override;

 private:
  bool writePosition(platform::RecordFile& file);

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
};

}  // namespace common::exports
