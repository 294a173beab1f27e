// DRUCKCSV of the project window: the open project as a semicolon list for a spreadsheet program, in the
// data folder's "Projekt/" as project name + ".CSV", Windows-1252, lines ended by CR LF: a heading, per
// position its row (pre-text and position text, material, time, wage, quantity, prices), optionally its
// bill of material and its calculation block, then the totals and optionally the project statistic.
// The format is described in common/project/project_csv_format.md.
//
// Reads the project table (record order, moved, left on record 1), the catalogue H_Server (order INPOS;
// its record restored), the pre-texts VT_Server, LOHNMONT.DBF and, when 113 or 115 is ticked, the
// bill-of-material tables (OPENDATABASES). GUI thread only.
#pragma once


#include "common/context.h"
#include "common/files/open_file_check.h"
#include "common/project/output_sink.h"
#include "common/project/output_writer.h"
#include "common/project/print_options.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// The rows of the run through sink. The cancel flag is cleared after the heading; a failed write sets it
// and ends the rows; the totals (and the statistic) are written only when it is not set. False when the
// heading was not written (after the box "CSV-Datei konnte nicht geschrieben werden !") or the run ended
// cancelled.
bool writeProjectCsv(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
                     const OutputRun& run, OutputSink& sink);

// The whole output: the file checked with DATEI_OFFEN (held open elsewhere: nothing written), created
// (failure: "CSV-Datei konnte nicht erzeugt werden !"), written, closed, and opened through CALLEXPLORER
// unless the run ended cancelled.
void DRUCKCSV(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
              const OutputRun& run, OpenFileProbe& probe);

}  // namespace common::project
