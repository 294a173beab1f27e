// SCHREIBSATZGAEB90: one project line of a generation run into the GAEB 90 file, on the GAEB frame
// (common/export/formats/gaeb_export.h), with its whole-number arithmetic, and the closing records after the last
// line. Reads the current row of the run's project table (D_Server), the catalogue (H_Server, VT_Server) and
// the group names (G_Server); keeps CPOSNR and the line number NTURN in the converter state. GUI thread only.
#pragma once

#include <cstdint>

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/export/formats/gaeb_export.h"
#include "common/norm/gaeb90_writer.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common::exports {

// The position values of GAEB 90 as whole numbers, each rounded half away from zero: quantity × 1000 (1 with
// option 11), time h = AE60 / 0,6 × 100, material w = MAT × 100 + MAT × MATPROZ, wage b = rate × h / 100
// (rate LOHNSTD, or firstWageRate when that is 0), unit price w + b, total unit price × quantity.
struct Gaeb90Values {
  long long quantity = 0, time = 0, material = 0, wage = 0, unitPrice = 0, total = 0;
};
Gaeb90Values gaeb90Values(const gaeb::ProjectLine& line, bool quantityOne, double firstWageRate);

class Gaeb90Export final : public gaeb::GaebWriter {
 public:
  explicit Gaeb90Export(ExportRun& run)
      : GaebWriter(run), m_owner(run.owner), m_context(run.context), m_state(run.state) {}

  // The run's call: the position line into file 1 (nothing when it was not created).
  bool write(int mode, platform::RecordFile* file) override;

  // Writes the records of the project line, converted to code page 850 while LASCII is set, held back for the
  // next block write (GaebWriter::put). TRUE when added, and when file slot 1 is not chosen (nothing is
  // written). FALSE when the line is not in the catalogue or its row cannot be read (nothing is added), and
  // when a block write failed (BIN_W has told and set the cancel flag). mode is not read.
  bool SCHREIBSATZGAEB90(int mode, platform::RecordFile& file);

  // The closing records: 31 of the last group and chapter when a position was written (not DA84), and 99
  // with the VAT rate and rows, the project table's row count; without code-page conversion; written with all
  // that is held back. FALSE when a write failed (BIN_W has told).
  bool writeClosing(platform::RecordFile& file, std::uint32_t rows) override;

 private:
  // The lines of a position or of the closing added to the file's bytes; NTURN becomes lastNumber when added.
  bool writeLines(platform::RecordFile& file, const std::string& text, std::uint32_t lastNumber, bool converted);

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
};

}  // namespace common::exports
