// DRUCKEXCEL of the project window: the open project as a live calculation sheet, cell by cell, with
// formulas for line totals, wage and material shares, bill sums, raw-material differences against the
// quotations in row 2, the project sums with VAT and the project statistic.
//
// Reads the project table (record order, left on record 1), the catalogue H_Server (its record restored),
// the pre-texts VT_Server, LOHNMONT.DBF and, when 113 or 115 is ticked, the bill-of-material tables
// (OPENDATABASES). GUI thread only.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/office/spreadsheet.h"
#include "common/project/print_options.h"
#include "common/project/project_csv.h"
#include "common/prompter.h"
#include "dbf/table.h"

namespace common::project {

// Fills sheet and finishes it (Beenden), also after a cancel. The cancel flag is cleared at the start and
// tested before every record; a cancelled run writes no sums. False when the run ended cancelled.
bool writeProjectSheet(Prompter& owner, Context& context, dbf::Table& project, const OutputOptions& options,
                       const OutputRun& run, Spreadsheet& sheet);

// The finished sheet, named after the project, saved as the data folder's "Projekt/" + project name +
// ".xlsx"; an existing file is replaced only after the question "Datei-Speichern" (through a temporary file
// and a rename). The saved file is opened with ExcelPrgPath when that names an existing program, else with the desktop's program.
// Returns the file saved, or an empty path.
std::filesystem::path saveProjectSheet(Prompter& owner, Context& context, const std::string& projectName,
                                       Spreadsheet& sheet);

}  // namespace common::project
