// The 1987 writer of the generation run over its tables (SCHREIBSATZQOR87): write(1) the "P" record and the
// "T" records of the position of the project row the run stands on, while the window's file box
// "Leistungspositionen" is ticked. The records are common/norm/qor87_writer.h's, converted to OEM when the
// run says so. GUI thread only.
#pragma once

#include "common/export/run/export_writer.h"

namespace common::exports {

class Qor87Export final : public ExportWriter {
 public:
  explicit Qor87Export(ExportRun& run) : m_run(run) {}

  // Mode 1; false only when a write failed; a position not in the catalogue writes nothing and gives true.
  // Other modes write nothing.
  bool write(int mode, platform::RecordFile* file) override;

 private:
  ExportRun& m_run;
};

}  // namespace common::exports
