// PSHSTCKL of the project window: the bill of material of every position of the project, summed per
// article over all positions (weighted by the project quantities), as a semicolon list in OEM code page
// 850: data folder + "Projekt/StckListe_" + project name + ".CSV", lines ended by CR LF but the last.
// Articles are summed by their article number text cut to 18 characters and listed in the ascending
// Windows-1252 bytes of that key; the format is described in common/project/project_csv_format.md.
// GUI thread only.
#pragma once

#include "common/context.h"
#include "common/files/open_file_check.h"
#include "common/project/print_options.h"
#include "common/project/project_csv.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// The whole run: OPENDATABASES, the file checked with DATEI_OFFEN, the heading written as a new file
// ("Ausgabe-Datei konnte nicht erzeugt werden !" on failure), the articles collected (the cancel flag
// cleared first and tested per record; set, no article line is written), the lines and sums appended
// (a failed append is told and the run goes on), and the file opened through CALLEXPLORER unless
// cancelled. False when the tables do not open or the heading was not written: the caller keeps its
// controls locked then.
bool PSHSTCKL(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
              const OutputRun& run, OpenFileProbe& probe);

}  // namespace common::project
