// K_RIRE2000: the import of a ZVEHNORM 2000 catalogue file (common/norm/zvehnorm2000_format.md) into the
// catalogue tables of the context's data folder: positions and their texts into QOR.DBF, bill lines into
// MATERIAL.DBF, construction times into BAUZEIT.DBF, references into REFERENZ.DBF, raw-material quotations
// into ROHSTOFF.DBF, chapter and group names into GRUPPEN.DBF, and the file's header into VORLAUF.DBF.
#pragma once

#include <filesystem>

#include "common/context.h"
#include "common/import/run/import_host.h"

namespace common::import {

// Reads the file in the import run frame (common/import/run/import_run.h) and reports through host and the
// context's prompter. True only when the run reached the end of the data (the end mark); false when the
// file does not open or is too small, after an abort and after a file error. The tables are held
// exclusively during the run and keep what was written; the regular index files are not kept up (the
// caller re-indexes afterwards) and the work index IREFIN (and INPOS when used) is left in the data folder.
// Sets the context's catalogue identifier (Katalog) and currency (Waehrung) and saves them in the settings.
bool K_RIRE2000(Context& context, ImportHost& host, const std::filesystem::path& file);

}  // namespace common::import
