// K_DATA4X: the import of a DATANORM 4 catalogue file (common/norm/datanorm_format.md) into the catalogue
// tables of the context's data folder: position texts, positions, copper weights and times into QOR.DBF,
// articles into ELDANORM.DBF, their raw-material surcharges into Z_DATEN.DBF, construction times into
// BAUZEIT.DBF, the set lines of a "DATASETS" file into REFERENZ.DBF and MATERIAL.DBF, the header into
// VORLAUF.DBF, and, when ROHSTOFF.DBF is empty, the raw materials' base values that the host's manual entry
// gives. No command of the programs starts this run.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/import/run/import_host.h"

namespace common::import {

// Reads the file in the import run frame (common/import/run/import_run.h), every line from code page 850,
// reporting through host and the context's prompter. True only when the run reached the end of the data;
// false when the file does not open or is shorter than 100 bytes, after an abort, a file error, a file
// that ends without its end mark, and at once (without end box) when a table to be emptied does not open.
// The tables are held exclusively during the run and keep what was written; the regular index files are
// not kept up but for the orders the run looks records up in (the caller re-indexes afterwards); the work
// index IREFIN is left in the data folder. Sets the catalogue identifier "01" and the file's currency and
// saves them in the settings.
bool K_DATA4X(Context& context, ImportHost& host, const std::filesystem::path& file);

}  // namespace common::import
