// SCHREIBSATZGAEBXML: one project line of a generation run into the GAEB DA XML file, on the GAEB frame
// (common/export/formats/gaeb_export.h), and the file's closing tags after the last line. Reads the current row of
// the run's project table (D_Server), the catalogue (H_Server, VT_Server) and the group names (G_Server);
// keeps its counters in the converter state (CPOSNR, X, N1) and, for the category totals of DA84, in itself.
// One object per run. GUI thread only.
#pragma once

#include "common/context.h"
#include "common/export/run/converter_state.h"
#include "common/export/formats/gaeb_export.h"
#include "common/prompter.h"
#include "platform/record_file.h"

namespace common::exports {


class GaebXmlExport final : public gaeb::GaebWriter {
 public:
  explicit GaebXmlExport(ExportRun& run)
      : GaebWriter(run), m_owner(run.owner), m_context(run.context), m_state(run.state) {}

  // The run's call: the position line into file 1 (nothing when it was not created).
  bool write(int mode, platform::RecordFile* file) override;

  // Writes the item of the project line, with the categories that end before it closed and those that begin
  // with it opened, in one write of ISO-8859-1 bytes. TRUE when written, and when file slot 1 is not chosen
  // (nothing is written). FALSE, with the file unchanged, when the line is not in the catalogue or its row
  // cannot be read, and when the write fails (BIN_W has told and set the cancel flag). LASCII is set when it
  // returns. mode is not read.
  bool SCHREIBSATZGAEBXML(int mode, platform::RecordFile& file);

  // The closing tags of the run: the item list, group and chapter when an item was written, then the body,
  // the bill, the award and the root element. FALSE when the write fails (BIN_W has told).
  bool writeClosing(platform::RecordFile& file, std::uint32_t rowsWalked) override;

 private:
  bool writeItem(platform::RecordFile& file);

  Prompter& m_owner;
  Context& m_context;
  ConverterState& m_state;
  double m_groupTotal = 0, m_chapterTotal = 0;
};

}  // namespace common::exports
